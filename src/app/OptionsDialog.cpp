#include "app/OptionsDialog.h"

#include "app/CategoryControlNames.h"
#include "app/DialogButtons.h"
#include "app/RateField.h"
#include "app/ReportingYears.h"
#include "app/WindowPlacement.h"
#include "core/options_dialog_settings.h"
#include "core/user_interface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zvit::app {

namespace {

constexpr QSize kDesignedClientSize(568, 281);
constexpr int kRateFieldWidth = 70;

// The captions of the rate fields, in category order, each with the letter
// that Alt takes to its field.
constexpr const char* kRateCaptions[kCategoryCount] = {"ріл&ля", "с&іножаті", "&пасовища", "&багаторічні насадження",
                                                       "землі &водного фонду"};

QLabel* CaptionOf(QWidget* field, const char* caption) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// Said beside a rate field: its category's legal rates, or in red why its text is no rate.
void ShowNote(QLabel& note, const RateField& field, const QString& legalRates) {
    const QString error = field.error();
    note.setText(error.isEmpty() ? legalRates : error);
    note.setStyleSheet(error.isEmpty() ? QString() : QStringLiteral("color: #c00000"));
}

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, UserInterface& ui, char decimalSeparator, QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(ui), decimalSeparator_(decimalSeparator) {
    setObjectName("OptionsDialog");
    setWindowTitle("Опції");
    // A title without buttons: only the dialog's own buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    resize(kDesignedClientSize);
    FillReportingYears(*yearSelector_);
}

void OptionsDialog::buildControls() {
    auto* grid = new QGridLayout;
    yearSelector_ = new QComboBox(this);
    yearSelector_->setObjectName("yearSelector");
    yearSelector_->setEditable(true);
    yearSelector_->setInsertPolicy(QComboBox::NoInsert);  // a typed year is used, not added to the list
    // Its completer would take the first Enter to accept the selected text as
    // a completion, and the dialog would not see it.
    yearSelector_->setCompleter(nullptr);
    grid->addWidget(CaptionOf(yearSelector_, "Звітний &рік"), 0, 0);
    grid->addWidget(yearSelector_, 0, 1);
    connect(yearSelector_, &QComboBox::currentTextChanged, this, &OptionsDialog::sayWhatIsMade);

    grid->addWidget(new QLabel("Ставка податку", this), 1, 0, 1, 2);
    const RateValues legalRates = LegalGeneralRates();
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        RateField* field = rateFields_[k] = new RateField(decimalSeparator_, this);
        field->setObjectName(CategoryControlName(k, "Rate"));
        field->setFixedWidth(kRateFieldWidth);
        const int row = static_cast<int>(k) + 2;
        grid->addWidget(CaptionOf(field, kRateCaptions[k]), row, 0);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        auto* note = new QLabel(this);
        note->setObjectName(CategoryControlName(k, "RateNote"));
        note->setWordWrap(true);  // the legal rates and a wrong rate's reason are said whole
        grid->addWidget(note, row, 2);
        const QString hint = QString::fromStdString(LegalRateHint(kLandCategories[k], decimalSeparator_));
        connect(field, &QLineEdit::textChanged, note, [note, field, hint] { ShowNote(*note, *field, hint); });
        field->setRate(legalRates[k]);
    }
    grid->setColumnStretch(2, 1);
    auto* legalRatesButton = new QPushButton("Ставки за ПК&У", this);
    legalRatesButton->setObjectName("legalRatesButton");
    legalRatesButton->setAutoDefault(false);  // Enter stays with "Створити"
    connect(legalRatesButton, &QPushButton::clicked, this, &OptionsDialog::showLegalRates);
    grid->addWidget(legalRatesButton, kCategoryCount + 2, 1, Qt::AlignLeft);

    const DialogFootButtons buttons = AddCreateCancelButtons(*this);
    connect(buttons.accept, &QPushButton::clicked, this, &OptionsDialog::accept);

    auto* layout = new QVBoxLayout(this);
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName("summary");
    summaryLabel_->setWordWrap(true);
    layout->addWidget(summaryLabel_);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void OptionsDialog::showEvent(QShowEvent* event) {
    // A window the system shows again (after minimising) is no new showing.
    if (!event->spontaneous()) restoreSavedState();
    QDialog::showEvent(event);
}

bool OptionsDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // A note that changed asks for a new layout; so does a new width.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) fitHeightToNotes();
    return handled;
}

void OptionsDialog::fitHeightToNotes() {
    if (layout() != nullptr) setMinimumHeight(layout()->totalHeightForWidth(width()));
}

void OptionsDialog::restoreSavedState() {
    settings_.Reload();
    const auto state = ReadOptionsDialogState(settings_.Ini());
    PlaceWindow(*this, state ? std::optional(state->bounds) : std::nullopt);
    if (!state) return;
    for (std::size_t k = 0; k < kCategoryCount; ++k) rateFields_[k]->setRate(state->rates[k]);
    // Said once: closing the dialog stores the rates it shows.
    if (!state->rateFaults.empty()) {
        std::string text;
        for (const std::string& fault : state->rateFaults) text += fault + "\n";
        ui_.ShowMessage(MessageKind::Warning, "Ставки податку", text);
    }
}

void OptionsDialog::saveState() {
    OptionsDialogState state{BoundsOf(*this), {}, {}};
    // Only "Створити" changes the stored rates; any other way out leaves them as they were.
    state.rates = StoredRates(settings_.Ini()).rates;
    if (!cancelled_) {
        for (std::size_t k = 0; k < kCategoryCount; ++k) state.rates[k] = rateFields_[k]->rate().value();
    }
    settings_.SaveOrTell([&](IniFile& settings) { WriteOptionsDialogState(settings, state); }, ui_);
}

void OptionsDialog::accept() {
    // A field whose text is no rate keeps the dialog open, its note saying why.
    for (RateField* field : rateFields_) {
        if (!field->rate()) {
            field->setFocus();
            return;
        }
        field->setRate(*field->rate());  // as it is stored, though the editing was not finished
    }
    year_ = yearSelector_->currentText().toStdString();
    QDialog::accept();
}

void OptionsDialog::done(int result) {
    cancelled_ = result != Accepted;
    saveState();
    QDialog::done(result);
}

void OptionsDialog::showLegalRates() {
    const RateValues legalRates = LegalGeneralRates();
    for (std::size_t k = 0; k < kCategoryCount; ++k) rateFields_[k]->setRate(legalRates[k]);
}

RateTexts OptionsDialog::shownRates() const {
    RateTexts texts;
    for (std::size_t k = 0; k < kCategoryCount; ++k) texts[k] = rateFields_[k]->text().toStdString();
    return texts;
}

void OptionsDialog::showSummary(const DeclarationSummary& summary) {
    summary_ = summary;
    sayWhatIsMade();
}

void OptionsDialog::sayWhatIsMade() {
    if (!summary_) return;
    summary_->year = yearSelector_->currentText().toStdString();
    summaryLabel_->setText(QString::fromStdString(SummaryText(*summary_)));
}

}  // namespace zvit::app

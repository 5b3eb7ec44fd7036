#include "app/OptionsDialog.h"

#include "app/CategoryControlNames.h"
#include "app/DialogButtons.h"
#include "app/RateField.h"
#include "app/ReportingYears.h"
#include "app/WindowPlacement.h"
#include "core/errors.h"
#include "core/options_dialog_settings.h"
#include "core/short_date.h"
#include "core/valuation_index_years.h"
#include "core/user_interface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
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

// The valuation selector's items beside the years: none, and a coefficient typed.
constexpr int kIndexedInRegister = -1;
constexpr int kTypedCoefficient = 0;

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
        QLabel* note = rateNotes_[k] = new QLabel(this);
        note->setObjectName(CategoryControlName(k, "RateNote"));
        note->setWordWrap(true);  // the legal rates and a wrong rate's reason are said whole
        grid->addWidget(note, row, 2);
        field->setRate(legalRates[k]);
        connect(field, &QLineEdit::textChanged, this, &OptionsDialog::sayRateNotes);
    }
    sayRateNotes();
    grid->setColumnStretch(2, 1);
    auto* legalRatesButton = new QPushButton("Ставки за ПК&У", this);
    legalRatesButton->setObjectName("legalRatesButton");
    legalRatesButton->setAutoDefault(false);  // Enter stays with "Створити"
    connect(legalRatesButton, &QPushButton::clicked, this, &OptionsDialog::showLegalRates);
    grid->addWidget(legalRatesButton, kCategoryCount + 2, 1, Qt::AlignLeft);
    buildIndexationControls(*grid, kCategoryCount + 3);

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

void OptionsDialog::buildIndexationControls(QGridLayout& grid, int row) {
    valuationYearSelector_ = new QComboBox(this);
    valuationYearSelector_->setObjectName("valuationYearSelector");
    valuationYearSelector_->addItem("в реєстрі вже індексована", kIndexedInRegister);
    const std::span<const IndexYear> years = IndexYears();
    for (auto year = years.rbegin(); year != years.rend(); ++year) {
        valuationYearSelector_->addItem(QString("оцінка %1 року").arg(year->year), year->year);
    }
    valuationYearSelector_->addItem("свій коефіцієнт", kTypedCoefficient);
    grid.addWidget(CaptionOf(valuationYearSelector_, "Грошова &оцінка"), row, 0);
    grid.addWidget(valuationYearSelector_, row, 1, 1, 2, Qt::AlignLeft);
    indexField_ = new QLineEdit(this);
    indexField_->setObjectName("indexField");
    indexField_->setFixedWidth(2 * kRateFieldWidth);
    indexField_->setToolTip(
        "Коефіцієнт індексації нормативної грошової оцінки: число з комою або крапкою, або "
        "добуток річних коефіцієнтів через «*» (1,051*1,12)");
    grid.addWidget(CaptionOf(indexField_, "Ко&ефіцієнт індексації"), row + 1, 0);
    grid.addWidget(indexField_, row + 1, 1, Qt::AlignLeft);
    indexNote_ = new QLabel(this);
    indexNote_->setObjectName("indexNote");
    indexNote_->setWordWrap(true);
    grid.addWidget(indexNote_, row + 1, 2);
    connect(valuationYearSelector_, &QComboBox::currentIndexChanged, this, &OptionsDialog::sayIndexation);
    // Only the user's typing: the coefficient the dialog itself shows asks for no new note.
    connect(indexField_, &QLineEdit::textEdited, this, &OptionsDialog::sayIndexation);
    connect(yearSelector_, &QComboBox::currentTextChanged, this, &OptionsDialog::sayIndexation);
    sayIndexation();
}

void OptionsDialog::sayIndexation() {
    const int choice = valuationYearSelector_->currentData().toInt();
    indexField_->setReadOnly(choice != kTypedCoefficient);
    QString note;
    QString error;
    if (choice == kIndexedInRegister) {
        indexField_->setText("1");
        note = "оцінку взято з реєстру, як вона є";
    } else if (choice != kTypedCoefficient) {
        indexField_->clear();
        if (const std::optional<int> year = FourDigitYear(yearSelector_->currentText().trimmed().toStdString())) {
            try {
                const Indexation indexation = IndexationOf({ValuationIndex(), choice}, *year);
                indexField_->setText(QString::fromStdString(indexation.declaration.Text(decimalSeparator_)));
                note = "добуток опублікованих коефіцієнтів з " + QString::number(choice) + " року на 1 січня " +
                       QString::number(*year) + " року";
            } catch (const UserError& unknown) {
                error = QString::fromStdString(unknown.what());
            }
        } else {
            note = "коефіцієнт залежить від звітного року";
        }
    } else if (!ValuationIndex::Read(indexField_->text().toStdString())) {
        error =
            "Коефіцієнт — число з комою або крапкою, більше 0 і менше 100, або добуток річних коефіцієнтів через "
            "«*», кожен з не більше ніж трьома знаками після коми.";
    } else {
        note = "коефіцієнт, вказаний вами; він же — для МПЗ попереднього року";
    }
    indexNote_->setText(error.isEmpty() ? note : error);
    indexNote_->setStyleSheet(error.isEmpty() ? QString() : QStringLiteral("color: #c00000"));
}

std::optional<IndexationChoice> OptionsDialog::shownIndexation() const {
    const int choice = valuationYearSelector_->currentData().toInt();
    if (choice == kIndexedInRegister) return IndexationChoice{};
    if (choice != kTypedCoefficient) return IndexationChoice{ValuationIndex(), choice};
    const std::optional<ValuationIndex> typed = ValuationIndex::Read(indexField_->text().toStdString());
    if (!typed) return std::nullopt;
    return IndexationChoice{*typed, std::nullopt};
}

void OptionsDialog::showIndexation(const IndexationChoice& choice) {
    const int data = choice.valuationYear   ? *choice.valuationYear
                     : choice.given.IsOne() ? kIndexedInRegister
                                            : kTypedCoefficient;
    valuationYearSelector_->setCurrentIndex(std::max(0, valuationYearSelector_->findData(data)));
    if (data == kTypedCoefficient) indexField_->setText(QString::fromStdString(choice.given.Text(decimalSeparator_)));
    sayIndexation();
}

void OptionsDialog::sayRateNotes() {
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        const QString error = rateFields_[k]->error();
        QString note = QString::fromStdString(LegalRateHint(kLandCategories[k], decimalSeparator_));
        const std::size_t own = summary_ ? summary_->ownRatePlots[k] : 0;
        if (own > 0) note += "; своя ставка (стовпець O) — у " + QString::fromStdString(PlotCountText(own));
        rateNotes_[k]->setText(error.isEmpty() ? note : error);
        rateNotes_[k]->setStyleSheet(error.isEmpty() ? QString() : QStringLiteral("color: #c00000"));
    }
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
    std::vector<std::string> faults = state->rateFaults;
    indexation_ = ReadIndexationChoice(settings_.Ini(), faults);
    showIndexation(indexation_);
    // Said once: closing the dialog stores the rates it shows.
    if (!faults.empty()) {
        std::string text;
        for (const std::string& fault : faults) text += fault + "\n";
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
    settings_.SaveOrTell(
        [&](IniFile& settings) {
            WriteOptionsDialogState(settings, state);
            if (!cancelled_) WriteIndexationChoice(settings, indexation_);
        },
        ui_);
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
    // So does a coefficient that is none, or one not known for the year.
    const std::optional<IndexationChoice> indexation = shownIndexation();
    if (!indexation || indexField_->text().isEmpty()) {
        (indexation ? static_cast<QWidget*>(valuationYearSelector_) : indexField_)->setFocus();
        return;
    }
    indexation_ = *indexation;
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
    sayRateNotes();
}

void OptionsDialog::sayWhatIsMade() {
    if (!summary_) return;
    summary_->year = yearSelector_->currentText().toStdString();
    summaryLabel_->setText(QString::fromStdString(SummaryText(*summary_)));
}

}  // namespace zvit::app

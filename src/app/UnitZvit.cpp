/*
 * Runs the modal dialog that collects a reporting year and five tax rates and hands them on as
 * text for a declaration transfer. The constructor creates the controls and fills the year list; a
 * new showing then reloads the settings and takes the window's place and the rates from them. Both
 * buttons end in done(), which records whether the dialog was cancelled and saves place and rates
 * before the base class closes it. Only Button1Click stores the year, so after a cancel the
 * earlier year remains and the cancel flag has to be asked first.
 */
#include "app/UnitZvit.h"

#include "app/ReportingYears.h"
#include "app/WindowPlacement.h"
#include "core/land_register.h"
#include "core/options_dialog_settings.h"
#include "operations/declaration_transfer.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zvit::app {

namespace {

// The size until FormShow finds a saved one; without a saved state it stays in force.
constexpr QSize kDesignedClientSize(568, 281);

// A locale that writes numbers with the regional decimal separator, so that
// the rate fields show "0,95" where the user's settings say so.
QLocale LocaleWithDecimalPoint(char decimalSeparator) {
    const QString point(QChar::fromLatin1(decimalSeparator));
    if (QLocale::c().decimalPoint() == point) return QLocale::c();
    // The first match wins, whatever its language, since only its way of writing numbers is used.
    // A point is already served by the C locale above; a comma needs this search, and a separator
    // found nowhere falls back to the C locale.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // The zero digit is checked too: a locale can share the separator and yet write other
        // digits, which ShownRates() would pass on as text.
        if (locale.decimalPoint() == point && locale.zeroDigit() == QLatin1String("0")) return locale;
    }
    return QLocale::c();
}

QDoubleSpinBox* RateField(QWidget* parent, const QLocale& locale) {
    auto* field = new QDoubleSpinBox(parent);
    field->setLocale(locale);
    // The field rounds the values it is given to two decimals, so a stored 0.956 becomes 0.96 and
    // is saved that way on closing.
    field->setDecimals(2);
    field->setRange(kLowestRate, kHighestRate);
    field->setSingleStep(0.01);
    field->setValue(kDesignedRate);
    return field;
}

}  // namespace

TFormZvit::TFormZvit(Settings& settings, UserInterface& ui, char decimalSeparator, QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(ui), decimalSeparator_(decimalSeparator) {
    setObjectName("FormZvit");
    setWindowTitle("Опції");
    // A title without buttons: only the dialog's own buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Must come before FormCreate, which fills the cb1 created here.
    BuildControls();
    resize(kDesignedClientSize);
    FormCreate();
}

void TFormZvit::BuildControls() {
    const auto label = [this](const char* name, const char* text) {
        auto* created = new QLabel(text, this);
        created->setObjectName(name);
        return created;
    };
    Label1 = label("Label1", "Звітний рік");
    Label2 = label("Label2", "Ставка податку");
    Label3 = label("Label3", "рілля");
    Label4 = label("Label4", "сіножаті");
    Label5 = label("Label5", "пасовища");
    Label6 = label("Label6", "багаторічні насадження");
    Label7 = label("Label7", "землі водного фонду");

    cb1 = new QComboBox(this);
    cb1->setObjectName("cb1");
    cb1->setEditable(true);
    cb1->setInsertPolicy(QComboBox::NoInsert);  // a typed year is used, not added to the list

    const QLocale locale = LocaleWithDecimalPoint(decimalSeparator_);
    // Addresses of the members, so that the loop can both create the fields and store them; i = 0
    // sets FloatSpinEdit1.
    QDoubleSpinBox** fields[] = {&FloatSpinEdit1, &FloatSpinEdit2, &FloatSpinEdit3, &FloatSpinEdit4, &FloatSpinEdit5};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = RateField(this, locale);
        (*fields[i])->setObjectName(QString("FloatSpinEdit%1").arg(i + 1));
    }

    Button1 = new QPushButton("Створити", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Скасувати", this);
    Button2->setObjectName("Button2");
    // Enter in a field must not start a transfer: only a click does.
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFormZvit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormZvit::Button2Click);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cb1, 0, 1);
    grid->addWidget(Label2, 1, 0, 1, 2);
    QLabel* const rateLabels[] = {Label3, Label4, Label5, Label6, Label7};
    // Copies the five pointers as they are now, so it has to follow the loop that creates the
    // fields.
    const auto rateFields = RateFields();
    // Rows 0 and 1 hold the year and the heading of the rates, so category 0 lands in row 2 and
    // category 4 in row 6.
    for (int i = 0; i < kCategoryCount; ++i) {
        grid->addWidget(rateLabels[i], i + 2, 0);
        grid->addWidget(rateFields[static_cast<std::size_t>(i)], i + 2, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

// The order is a contract: FormShow, FormClose and ShownRates pair these fields with rates by
// index alone, so swapping two would exchange their saved values.
std::array<QDoubleSpinBox*, kCategoryCount> TFormZvit::RateFields() const {
    return {FloatSpinEdit1, FloatSpinEdit2, FloatSpinEdit3, FloatSpinEdit4, FloatSpinEdit5};
}

void TFormZvit::FormCreate() { FillReportingYears(*cb1); }

void TFormZvit::showEvent(QShowEvent* event) {
    // A window the system shows again (after minimising) is no new showing.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TFormZvit::FormShow() {
    settings_.Reload();
    const auto state = ReadOptionsDialogState(settings_.Ini(), decimalSeparator_);
    // Without saved bounds PlaceWindow moves the window to the top left corner and leaves its size
    // alone.
    PlaceWindow(*this, state ? std::optional(state->bounds) : std::nullopt);
    if (!state) return;  // no saved place: size and rates stay as they are
    const auto fields = RateFields();
    // setValue clamps to the field's range, so a saved rate outside it is shown as the nearest
    // limit.
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setValue(state->rates[i]);
}

void TFormZvit::FormClose() {
    OptionsDialogState state{BoundsOf(*this)};
    const auto fields = RateFields();
    for (std::size_t i = 0; i < fields.size(); ++i) state.rates[i] = fields[i]->value();
    // The lambda refers to the local state, so it may run only before FormClose returns.
    settings_.SaveOrTell([&](IniFile& settings) { WriteOptionsDialogState(settings, state, decimalSeparator_); }, ui_);
}

void TFormZvit::done(int result) {
    // Set before QDialog::done ends exec(), so the caller finds the answer ready.
    zvitCancel_ = result != Accepted;
    FormClose();
    QDialog::done(result);
}

void TFormZvit::Button1Click() {
    // Taken before accept(), which already runs done(). The text is not checked here: an empty or
    // non-numeric year is kept as typed.
    zvitYear_ = cb1->currentText().toStdString();
    accept();
}

void TFormZvit::Button2Click() { reject(); }

medoc::TransferOutcome TFormZvit::make_script_zvit(ProgramState& state, const std::string& year,
                                                   const DeclarationOptions& options,
                                                   const operations::FrontEnd& frontEnd) {
    // Uses the year passed in, not zvitYear_, but the rates as the fields show them at this
    // moment.
    return operations::TransferDeclaration(state, {options, year, ShownRates()}, frontEnd,
                                           medoc::TotalsShown::AsMessages);
}

RateTexts TFormZvit::ShownRates() const {
    RateTexts texts;
    const auto fields = RateFields();
    // Takes the displayed text, not the number, so 0.95 is passed on as "0,95" when the separator
    // is a comma.
    for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->text().toStdString();
    return texts;
}

}  // namespace zvit::app

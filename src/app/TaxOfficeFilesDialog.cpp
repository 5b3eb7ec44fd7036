#include "app/TaxOfficeFilesDialog.h"

#include "app/DialogButtons.h"
#include "app/FileDialogs.h"
#include "app/PaidTaxesTable.h"
#include "core/declaration_filing.h"
#include "filing/tax_office_declaration.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zvit::app {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString PlotsText(std::size_t plots) { return QString("ділянок: %1").arg(plots); }

// A folder's field with its "Огляд…" button beside it.
QHBoxLayout* FieldWithButton(QWidget* field, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

}  // namespace

TaxOfficeFilesDialog::TaxOfficeFilesDialog(const LandRegister& plots, const QString& year,
                                           const TaxOfficeFilesPlace& place, const PaidTaxes& paid,
                                           char decimalSeparator, QWidget* parent)
    : QDialog(parent), plots_(plots), minimumTaxYear_(MinimumTaxYearOf(year.toStdString())), paid_(paid) {
    setObjectName("taxOfficeFilesDialog");
    setWindowTitle("Зберегти для податкової (XML) за " + year + " рік");
    const QString minimumTaxYear = QString::number(minimumTaxYear_);

    folder_ = new QLineEdit(Text(place.folder), this);
    folder_->setObjectName("folderEdit");
    auto* browse = new QPushButton("&Огляд…", this);
    browse->setObjectName("browseButton");
    folderDialog_ = new QFileDialog(this, "Папка для файлів податкової");
    folderDialog_->setObjectName("folderDialog");
    folderDialog_->setFileMode(QFileDialog::Directory);
    folderDialog_->setOption(QFileDialog::ShowDirsOnly);
    FitQtFileDialog(*folderDialog_);
    connect(browse, &QPushButton::clicked, this, &TaxOfficeFilesDialog::chooseFolder);
    auto* folderLabel = new QLabel("&Папка:", this);
    folderLabel->setBuddy(folder_);

    byCommunity_ = new QCheckBox("Окремо для кожної &громади (за кодом КАТОТТГ ділянок), і загальна", this);
    byCommunity_->setObjectName("byCommunity");
    byCommunity_->setChecked(place.byCommunity);
    connect(byCommunity_, &QCheckBox::toggled, this, &TaxOfficeFilesDialog::listDeclarations);

    declarations_ = new QListWidget(this);
    declarations_->setObjectName("declarationsList");
    // A few declarations in sight; the taxes paid below want the room.
    declarations_->setMinimumHeight(3 * declarations_->fontMetrics().height());
    declarations_->setMaximumHeight(7 * declarations_->fontMetrics().height());
    auto* listLabel = new QLabel("&Буде записано (кожна декларація зі своїми додатками):", this);
    listLabel->setBuddy(declarations_);

    // Appendix 3: the МПЗ year's register and the taxes paid in that year.
    auto* appendixThree =
        new QGroupBox("Додаток 3: мінімальне податкове зобов'язання за " + minimumTaxYear + " рік", this);
    openedRegister_ = new QRadioButton("за &реєстром, відкритим у вікні", appendixThree);
    openedRegister_->setObjectName("openedRegister");
    lastYearRegister_ = new QRadioButton("за реєстром " + minimumTaxYear + " року з &файлу:", appendixThree);
    lastYearRegister_->setObjectName("lastYearRegister");
    auto* registerChoice = new QButtonGroup(this);
    registerChoice->addButton(openedRegister_);
    registerChoice->addButton(lastYearRegister_);
    lastYearPath_ = new QLineEdit(Text(place.minimumTaxRegister), appendixThree);
    lastYearPath_->setObjectName("lastYearPath");
    lastYearPath_->setToolTip("Реєстр того року містить і ділянки, від яких підприємство відмовилося протягом року.");
    lastYearBrowse_ = new QPushButton("Ог&ляд…", appendixThree);
    lastYearBrowse_->setObjectName("lastYearBrowseButton");
    registerDialog_ = NewRegisterDialog(this, "Реєстр ділянок " + minimumTaxYear + " року", "lastYearDialog");
    connect(lastYearBrowse_, &QPushButton::clicked, this, &TaxOfficeFilesDialog::chooseMinimumTaxRegister);
    (place.minimumTaxRegister.empty() ? openedRegister_ : lastYearRegister_)->setChecked(true);
    const auto enablePath = [this] {
        lastYearPath_->setEnabled(lastYearRegister_->isChecked());
        lastYearBrowse_->setEnabled(lastYearRegister_->isChecked());
    };
    connect(lastYearRegister_, &QRadioButton::toggled, this, enablePath);
    enablePath();

    paidTable_ = new PaidTaxesTable(decimalSeparator, appendixThree);
    paidTable_->setPaidTaxes(paid);
    connect(paidTable_, &PaidTaxesTable::amountsChanged, this, &TaxOfficeFilesDialog::sayWhatAppendixThreeTakes);
    auto* paidLabel = new QLabel("&Сплачено за " + minimumTaxYear + " рік (рядки 02.1–02.10):", appendixThree);
    paidLabel->setBuddy(paidTable_);
    appendixThreeNote_ = new QLabel(appendixThree);
    appendixThreeNote_->setObjectName("appendixThreeNote");
    appendixThreeNote_->setWordWrap(true);

    auto* appendixLayout = new QVBoxLayout(appendixThree);
    appendixLayout->addWidget(openedRegister_);
    auto* lastYearRow = new QHBoxLayout;
    lastYearRow->addWidget(lastYearRegister_);
    lastYearRow->addLayout(FieldWithButton(lastYearPath_, lastYearBrowse_), 1);
    appendixLayout->addLayout(lastYearRow);
    appendixLayout->addWidget(paidLabel);
    appendixLayout->addWidget(paidTable_, 1);
    appendixLayout->addWidget(appendixThreeNote_);

    const DialogFootButtons buttons = AddDialogFootButtons(*this, "&Зберегти", "saveButton");
    connect(buttons.accept, &QPushButton::clicked, this, &TaxOfficeFilesDialog::saveIfComplete);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(folderLabel, FieldWithButton(folder_, browse));
    layout->addLayout(form);
    layout->addWidget(byCommunity_);
    layout->addWidget(listLabel);
    layout->addWidget(declarations_);
    layout->addWidget(appendixThree, 1);
    layout->addLayout(buttons.row);
    resize(680, 640);
    listDeclarations();
    sayWhatAppendixThreeTakes();
}

std::string TaxOfficeFilesDialog::folder() const { return folder_->text().trimmed().toStdString(); }

bool TaxOfficeFilesDialog::byCommunity() const { return byCommunity_->isChecked(); }

std::string TaxOfficeFilesDialog::minimumTaxRegister() const {
    return lastYearRegister_->isChecked() ? lastYearPath_->text().trimmed().toStdString() : std::string();
}

TaxOfficeFilesPlace TaxOfficeFilesDialog::place() const { return {folder(), byCommunity(), minimumTaxRegister()}; }

void TaxOfficeFilesDialog::listDeclarations() {
    declarations_->clear();
    std::size_t all = 0;
    const std::vector<filing::CommunityPlots> communities = filing::CommunitiesOf(plots_);
    for (const filing::CommunityPlots& community : communities) all += community.plots;
    if (!byCommunity()) {
        declarations_->addItem("Декларація, " + PlotsText(all));
        return;
    }
    declarations_->addItem("Загальна декларація, " + PlotsText(all));
    for (const filing::CommunityPlots& community : communities) {
        declarations_->addItem("Громада " + Text(community.code) + ", " + PlotsText(community.plots));
    }
}

void TaxOfficeFilesDialog::sayWhatAppendixThreeTakes() {
    const QString year = QString::number(minimumTaxYear_);
    appendixThreeNote_->setText(paidTable_->anyGiven()
                                    ? "Додаток 3 (розрахунок МПЗ за " + year +
                                          " рік) буде записано з кожною декларацією; рядок 04 "
                                          "декларації отримає його позитивну різницю."
                                    : "Додаток 3 не буде створено: не вказано податків, сплачених за " + year +
                                          " рік. Без них різниці МПЗ не визначити; нулі програма не підставляє.");
}

void TaxOfficeFilesDialog::chooseFolder() {
    folderDialog_->setDirectory(folder_->text());
    if (folderDialog_->exec() != QDialog::Accepted || folderDialog_->selectedFiles().isEmpty()) return;
    folder_->setText(QDir::toNativeSeparators(folderDialog_->selectedFiles().first()));
}

void TaxOfficeFilesDialog::chooseMinimumTaxRegister() {
    registerDialog_->setDirectory(QFileInfo(lastYearPath_->text()).absolutePath());
    if (registerDialog_->exec() != QDialog::Accepted || registerDialog_->selectedFiles().isEmpty()) return;
    lastYearPath_->setText(QDir::toNativeSeparators(registerDialog_->selectedFiles().first()));
}

// The field or the cell that lacks what the files need takes the focus and says what.
void TaxOfficeFilesDialog::saveIfComplete() {
    if (folder().empty()) {
        folder_->setPlaceholderText("вкажіть папку");
        folder_->setFocus();
        return;
    }
    if (lastYearRegister_->isChecked() && minimumTaxRegister().empty()) {
        lastYearPath_->setPlaceholderText("вкажіть файл реєстру " + QString::number(minimumTaxYear_) + " року");
        lastYearPath_->setFocus();
        return;
    }
    const std::optional<PaidTaxes> paid = paidTable_->paidTaxes();
    if (!paid) {
        paidTable_->setFocus();
        return;
    }
    paid_ = *paid;
    accept();
}

}  // namespace zvit::app

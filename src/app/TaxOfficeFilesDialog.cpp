#include "app/TaxOfficeFilesDialog.h"

#include "app/DialogButtons.h"
#include "app/FileDialogs.h"
#include "filing/tax_office_declaration.h"
#include "operations/tax_office_files.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zvit::app {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString PlotsText(std::size_t plots) { return QString("ділянок: %1").arg(plots); }

}  // namespace

TaxOfficeFilesDialog::TaxOfficeFilesDialog(const LandRegister& plots, const QString& year, const QString& folder,
                                           QWidget* parent)
    : QDialog(parent), plots_(plots) {
    setObjectName("taxOfficeFilesDialog");
    setWindowTitle("Зберегти для податкової (XML) за " + year + " рік");

    folder_ = new QLineEdit(folder, this);
    folder_->setObjectName("folderEdit");
    auto* browse = new QPushButton("&Огляд…", this);
    browse->setObjectName("browseButton");
    folderDialog_ = new QFileDialog(this, "Папка для файлів податкової");
    folderDialog_->setObjectName("folderDialog");
    folderDialog_->setFileMode(QFileDialog::Directory);
    folderDialog_->setOption(QFileDialog::ShowDirsOnly);
    FitQtFileDialog(*folderDialog_);
    connect(browse, &QPushButton::clicked, this, &TaxOfficeFilesDialog::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* folderLabel = new QLabel("&Папка:", this);
    folderLabel->setBuddy(folder_);

    byCommunity_ = new QCheckBox("Окремо для кожної &громади (за кодом КАТОТТГ ділянок), і загальна", this);
    byCommunity_->setObjectName("byCommunity");
    connect(byCommunity_, &QCheckBox::toggled, this, &TaxOfficeFilesDialog::listDeclarations);

    declarations_ = new QListWidget(this);
    declarations_->setObjectName("declarationsList");
    auto* listLabel = new QLabel("&Буде записано (декларація і додаток 1 кожна):", this);
    listLabel->setBuddy(declarations_);

    auto* note = new QLabel(operations::kAppendixThreeNote, this);
    note->setWordWrap(true);

    const DialogFootButtons buttons = AddDialogFootButtons(*this, "&Зберегти", "saveButton");
    connect(buttons.accept, &QPushButton::clicked, this, &TaxOfficeFilesDialog::saveIfFolderGiven);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(folderLabel, folderRow);
    layout->addLayout(form);
    layout->addWidget(byCommunity_);
    layout->addWidget(listLabel);
    layout->addWidget(declarations_, 1);
    layout->addWidget(note);
    layout->addLayout(buttons.row);
    resize(560, 360);
    listDeclarations();
}

std::string TaxOfficeFilesDialog::folder() const { return folder_->text().trimmed().toStdString(); }

bool TaxOfficeFilesDialog::byCommunity() const { return byCommunity_->isChecked(); }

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

void TaxOfficeFilesDialog::chooseFolder() {
    folderDialog_->setDirectory(folder_->text());
    if (folderDialog_->exec() != QDialog::Accepted || folderDialog_->selectedFiles().isEmpty()) return;
    folder_->setText(QDir::toNativeSeparators(folderDialog_->selectedFiles().first()));
}

// An empty folder is no place: the field asks for one.
void TaxOfficeFilesDialog::saveIfFolderGiven() {
    if (folder().empty()) {
        folder_->setPlaceholderText("вкажіть папку");
        folder_->setFocus();
        return;
    }
    accept();
}

}  // namespace zvit::app

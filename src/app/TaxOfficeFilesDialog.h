#pragma once

#include "core/land_register.h"
#include "core/paid_taxes.h"
#include "core/settings.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zvit::app {

class PaidTaxesTable;

// "Зберегти для податкової (XML)": where the tax office's files go, whether
// by community besides the general declaration, and what appendix 3 takes:
// the МПЗ year's register (the one opened, or last year's file) and the
// taxes paid in that year. It lists the declarations that will be written,
// with their plots, and says whether appendix 3 goes with them, before they
// are.
class TaxOfficeFilesDialog : public QDialog {
    Q_OBJECT

public:
    TaxOfficeFilesDialog(const LandRegister& plots, const QString& year, const TaxOfficeFilesPlace& place,
                         const PaidTaxes& paid, char decimalSeparator, QWidget* parent = nullptr);

    std::string folder() const;
    bool byCommunity() const;
    // Last year's register for appendix 3; empty for the one opened.
    std::string minimumTaxRegister() const;
    TaxOfficeFilesPlace place() const;
    // The taxes paid as typed, once the dialog is accepted.
    const PaidTaxes& paidTaxes() const { return paid_; }

private:
    void listDeclarations();
    void sayWhatAppendixThreeTakes();
    void chooseFolder();
    void chooseMinimumTaxRegister();
    void saveIfComplete();

    const LandRegister& plots_;
    const int minimumTaxYear_;
    QLineEdit* folder_ = nullptr;
    QFileDialog* folderDialog_ = nullptr;
    QCheckBox* byCommunity_ = nullptr;
    QListWidget* declarations_ = nullptr;
    QRadioButton* openedRegister_ = nullptr;
    QRadioButton* lastYearRegister_ = nullptr;
    QLineEdit* lastYearPath_ = nullptr;
    QPushButton* lastYearBrowse_ = nullptr;
    QFileDialog* registerDialog_ = nullptr;
    PaidTaxesTable* paidTable_ = nullptr;
    QLabel* appendixThreeNote_ = nullptr;
    PaidTaxes paid_;
};

}  // namespace zvit::app

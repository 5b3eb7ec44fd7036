#pragma once

#include "core/declaration_script.h"
#include "core/tax_rates.h"
#include "medoc/declaration_transfer.h"
#include "platform/regional_settings.h"

#include <QDialog>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

// The options dialog "Опції", shown modally before every transfer: the
// reporting year and the tax rate of each land category. Only "Створити"
// starts the transfer: every other way out (its cancel button, Escape, the
// window's close button) cancels it. It keeps its place, size and rates in
// SETTINGS.INI: read on every showing, written on every closing, whichever
// way it is closed.
class TFormZvit : public QDialog {
    Q_OBJECT

public:
    // Creating it makes it the process-wide FormZvit. The rates are shown
    // and stored with the regional decimal separator.
    TFormZvit(UserInterface& ui, char decimalSeparator, QWidget* parent = nullptr);
    ~TFormZvit() override;

    // The rates as the five rate fields show them, in category order.
    RateTexts ShownRates() const;

    // Transfers the declaration of the loaded register for the year into
    // the chosen firm's M.E.Doc, with these rates and the main window's options.
    medoc::TransferOutcome make_script_zvit(const std::string& year, const DeclarationOptions& options,
                                            const platform::RegionalSettings& regional);

    QLabel* Label1 = nullptr;
    QComboBox* cb1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QDoubleSpinBox* FloatSpinEdit1 = nullptr;
    QDoubleSpinBox* FloatSpinEdit2 = nullptr;
    QDoubleSpinBox* FloatSpinEdit3 = nullptr;
    QDoubleSpinBox* FloatSpinEdit4 = nullptr;
    QDoubleSpinBox* FloatSpinEdit5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    // "Створити": keeps the year as typed in ZvitYear and closes.
    void Button1Click();
    // "Скасувати": closes, which cancels.
    void Button2Click();
    // Every way of closing ends here: the buttons, Escape, the system menu.
    // Any way but "Створити" sets ZvitCancel.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    std::array<QDoubleSpinBox*, kCategoryCount> RateFields() const;

    UserInterface& ui_;
    const char decimalSeparator_;
};

// The options dialog of the process while it exists, else null.
extern TFormZvit* FormZvit;

}  // namespace zvit::app

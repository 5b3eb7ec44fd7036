#pragma once

#include "core/declaration_script.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/tax_rates.h"
#include "medoc/declaration_transfer.h"
#include "operations/front_end.h"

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
// window's close button) cancels it. Its answer is ZvitYear and ZvitCancel.
// It keeps its place, size and rates in SETTINGS.INI: read on every showing,
// written on every closing, whichever way it is closed.
class TFormZvit : public QDialog {
    Q_OBJECT

public:
    // The rates are shown and stored with the regional decimal separator.
    TFormZvit(Settings& settings, UserInterface& ui, char decimalSeparator, QWidget* parent = nullptr);

    // The year as typed when "Створити" was last pressed; empty before.
    const std::string& ZvitYear() const { return zvitYear_; }
    // True when the last showing ended any other way than by "Створити".
    bool ZvitCancel() const { return zvitCancel_; }

    // The rates as the five rate fields show them, in category order.
    RateTexts ShownRates() const;

    // Transfers the declaration of the state's register for the year into
    // its firm's M.E.Doc, with these rates and the main window's options.
    medoc::TransferOutcome make_script_zvit(ProgramState& state, const std::string& year,
                                            const DeclarationOptions& options, const operations::FrontEnd& frontEnd);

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
    // "Створити": keeps the year as typed as ZvitYear and closes.
    void Button1Click();
    // "Скасувати": closes, which cancels.
    void Button2Click();
    // Every way of closing ends here: the buttons, Escape, the system menu.
    // Any way but "Створити" sets ZvitCancel; "Створити" clears it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    std::array<QDoubleSpinBox*, kCategoryCount> RateFields() const;

    Settings& settings_;
    UserInterface& ui_;
    const char decimalSeparator_;
    std::string zvitYear_;
    bool zvitCancel_ = false;
};

}  // namespace zvit::app

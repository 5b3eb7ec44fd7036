#pragma once

#include "core/declaration_script.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "operations/front_end.h"
#include "platform/regional_settings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QFileDialog;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

class CategoryGrid;
class ConsolidationWindow;
class BusyWindow;
class OptionsDialog;

// The main window: the three commands, the firm selector, the options that
// steer the declaration, and the five pages of land categories. It makes
// the busy window, the options dialog and the consolidated report window,
// which live as long as it does.
class TFormZvitIzXLS : public QWidget {
    Q_OBJECT

public:
    TFormZvitIzXLS(ProgramState& state, Settings& settings, UserInterface& ui,
                   const platform::RegionalSettings& regional, QWidget* parent = nullptr);

    BusyWindow* FormMarquee = nullptr;
    OptionsDialog* FormZvit = nullptr;
    ConsolidationWindow* FormSvod = nullptr;

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* PreviewButton = nullptr;
    QCheckBox* cbWrap = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QCheckBox* cbUtoch = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cb1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QWidget* TabSheet[5] = {};
    CategoryGrid* kgR = nullptr;
    CategoryGrid* kgS = nullptr;
    CategoryGrid* kgP = nullptr;
    CategoryGrid* kgB = nullptr;
    CategoryGrid* kgV = nullptr;

    // The five grids in the order of the categories.
    std::array<CategoryGrid*, 5> Grids() const { return {kgR, kgS, kgP, kgB, kgV}; }

    // Builds the fixed header rows of a grid.
    void MakeForm(CategoryGrid& grid);
    // Shows the five category arrays in the grids and counts them in the page captions.
    void loadkg1();
    // Reads the register from the first worksheet of the workbook into the
    // five arrays and shows it; an import that fails leaves the earlier one.
    void ImportWorkbook(const std::string& path);
    // Asks for the year and the rates, then transfers the declaration behind the busy window.
    void RunDeclarationTransfer();
    // Shows the register's cell named by a line of the register check: its page, its row and column.
    void ShowRegisterCell(int category, int row, int field);
    // The options of the declaration as the main window shows them.
    DeclarationOptions ShownDeclarationOptions() const;

public slots:
    // The open button: asks for a workbook and imports it.
    void SpeedButton1Click();
    // The transfer button: once the register holds plots and the firm's
    // connection settings are complete, the transfer of the declaration.
    void SpeedButton2Click();
    // The consolidated report button: shows FormSvod modally.
    void SpeedButton3Click();
    // The preview button: asks for the year and the rates as the transfer
    // does, then shows what the transfer would make, from where it can start.
    void PreviewButtonClick();
    void cb1Change();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void RestoreFromSettings();
    void LoadFirm(const std::string& name);
    // True, and the user told, when no grid holds a plot to transfer or preview.
    bool NoPlotsToTransfer() const;
    // The transfer for the year once the options dialog has been answered.
    void TransferDeclarationOfYear(const std::string& year);
    operations::FrontEnd OperationsFrontEnd() const;

    ProgramState& state_;
    Settings& settings_;
    UserInterface& ui_;
    const platform::RegionalSettings regional_;
    bool passwordWarningShown_ = false;
    std::string workbookFolder_;  // of the workbook last opened
};

}  // namespace zvit::app

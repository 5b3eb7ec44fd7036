#pragma once

#include "core/declaration_script.h"
#include "core/declaration_filing.h"
#include "core/land_register.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "operations/declaration_transfer.h"
#include "operations/tax_office_files.h"
#include "operations/front_end.h"
#include "platform/regional_settings.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace zvit {
class DeclarationProblems;
class UserInterface;
}  // namespace zvit

namespace zvit::app {

class BusyWindow;
class CategoryGrid;
class ConsolidationWindow;
class DeclarationPreviewWindow;
class FirmCardDialog;
class OptionsDialog;

// The main window: the four commands, the firm selector, the options that
// steer the declaration, and the five pages of land categories. It makes
// the busy window, the options dialog and the consolidated report window,
// which live as long as it does.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(ProgramState& state, Settings& settings, UserInterface& ui, const platform::RegionalSettings& regional,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads the register from the first worksheet of the workbook into the
    // five arrays, shows it and names the workbook in the title; an import
    // that fails leaves the earlier one, and the title naming it.
    void importWorkbook(const std::string& path);
    // Shows the five category arrays in the grids and counts them in the page
    // captions; under the grids, the area of the category shown.
    void showRegister();

public slots:
    // The open button: asks for a workbook and imports it.
    void openRegister();
    // The transfer button: once the register holds plots and the firm's
    // connection settings are complete, asks for the year and the rates,
    // then transfers the declaration behind the busy window.
    void transferDeclaration();
    // The preview button: asks for the year and the rates as the transfer
    // does, then shows what the transfer would make, from where it can start,
    // in a window of its own over this one. A new register or firm closes it.
    void previewDeclaration();
    // The tax office's files button: asks for the year and the rates as the
    // transfer does, then for the folder, whether by community and what
    // appendix 3 takes (the МПЗ year's register, the taxes paid, kept per
    // firm), and writes the declaration's files there, signed with the firm's card.
    void saveForTaxOffice();
    // The consolidated report button: shows that window modally.
    void showConsolidatedReport();
    // "Картка підприємства…": the chosen firm's card in its dialog.
    void showFirmCard();
    // Shows the register's cell named by a line of the register check (its
    // page, its row and column) and brings the window forward.
    void showRegisterCell(int category, int row, int field);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onFirmChosen();
    // The area of the category whose page is shown, as its declaration states it.
    void showCategoryArea();

private:
    void buildControls();
    void restoreFromSettings();
    void saveToSettings();
    // Asks whether to quit; on yes empties the temporary folder.
    bool confirmClose();
    void loadFirm(const std::string& name);
    // True, and the user told, when no grid holds a plot to transfer or preview.
    bool noPlotsToTransfer() const;
    // The transfer once the options dialog has been answered, then what it made.
    void transferDeclarationAs(const operations::DeclarationChoice& choice);
    // The options of the declaration as the window shows them.
    DeclarationOptions shownDeclarationOptions() const;
    // Those options with the options dialog's year and rates.
    operations::DeclarationChoice chosenDeclaration() const;
    // The preview of the chosen declaration, or the register check's list where its problems stop it.
    void showPreview(const operations::DeclarationChoice& choice);
    // The refusal of a register the declaration cannot take, with its problems
    // and the offer of the check's list, whose lines lead to their cells.
    void offerCheckOf(const DeclarationProblems& problems, const operations::DeclarationChoice& choice);
    void closePreview();
    // The options dialog, told what is about to be made; false when it was cancelled.
    bool askOptions();
    // The title: the workbook the register comes from, then the product.
    void nameWorkbookInTitle();
    // At the first start the window is made wide enough for every column of
    // the grids and the whole name of the longest firm: as it shows, and for
    // the first register shown in it.
    void widenForColumnsAndFirm();
    operations::FrontEnd operationsFrontEnd() const;
    // The register of the workbook at path, for appendix 3 of the preview;
    // nothing for an empty path, or one that cannot be read, which the user is told.
    std::optional<MinimumTaxRegister> minimumTaxRegister(const std::string& path);
    // True for a firm whose tax office's files can be written; else the user
    // is told why before any dialog, an incomplete card with the offer to open it.
    bool firmFilesForTaxOffice();
    // True when the register's check finds no warning, or the user goes on
    // with them (`verb` says to what); the check's list is offered besides.
    bool goesOnDespiteWarnings(const operations::DeclarationChoice& choice,
                               const std::optional<MinimumTaxRegister>& lastYear, const std::string& verb);
    // What becomes of the firm's files of the year already in the folder:
    // nothing to decide where there are none; else the user is asked to
    // replace the whole set, and nothing where they are not.
    std::optional<operations::PeriodFiles> askOfPeriodFiles(const std::string& folder, const std::string& year);

    ProgramState& state_;
    Settings& settings_;
    UserInterface& ui_;
    const platform::RegionalSettings regional_;
    bool passwordWarningShown_ = false;
    bool firstStart_ = false;     // no place of the window saved in SETTINGS.INI, until a register is shown
    std::string workbookFolder_;  // of the workbook last opened

    QWidget* toolbar_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QCheckBox* wrapShares_ = nullptr;
    QRadioButton* valuationPerUnit_ = nullptr;
    QCheckBox* clarifying_ = nullptr;
    QComboBox* firmSelector_ = nullptr;
    QTabWidget* categoryPages_ = nullptr;
    QLabel* categoryArea_ = nullptr;
    std::array<CategoryGrid*, kCategoryCount> grids_{};  // in category order

    BusyWindow* busyWindow_ = nullptr;
    OptionsDialog* optionsDialog_ = nullptr;
    ConsolidationWindow* consolidationWindow_ = nullptr;
    FirmCardDialog* firmCardDialog_ = nullptr;
    QPointer<DeclarationPreviewWindow> preview_;  // the one open, which deletes itself on closing
};

}  // namespace zvit::app

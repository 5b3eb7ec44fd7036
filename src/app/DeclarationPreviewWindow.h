#pragma once

#include "core/declaration_preview.h"
#include "core/declaration_summary.h"
#include "core/register_check.h"
#include "platform/regional_settings.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;
class QTableView;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

class RegisterFindingsModel;

// The preview "Перегляд декларації": what the transfer would make of the
// register for the year, rates and options chosen, before anything reaches
// M.E.Doc: for whom and from what, per category the declaration's land table
// and the appendix rows, what is said of the tax amounts, and the register check's findings, where choosing a line
// (a click, or Enter) shows that cell in the main window. It ends by
// closing, or with TransferChosen when the user starts the transfer from it
// ("Передати в M.E.Doc", F9).
class DeclarationPreviewWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int TransferChosen = QDialog::Accepted + 1;

    // Writes the preview as a workbook at the path, or throws the reason.
    using WorkbookSaver = std::function<void(const std::string& path)>;

    // Without a preview (the check found what stops the transfer) only the
    // findings are shown, and neither the transfer nor the export is offered.
    DeclarationPreviewWindow(std::shared_ptr<const DeclarationPreview> preview, std::vector<RegisterFinding> findings,
                             const DeclarationSummary& summary, const platform::RegionalSettings& regional,
                             std::string suggestedWorkbook, WorkbookSaver saveAsWorkbook, UserInterface& ui,
                             QWidget* parent = nullptr);

    // "Зберегти як книгу…" once the user has named the file: writes it and says how that went.
    void saveAsWorkbookAt(const std::string& path);

signals:
    // A line of the check chosen: the category (1 … 5), the grid row (from 1) and the plot's field.
    void findingChosen(int category, int row, int field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCategoryPage(const LandCategory& category, const platform::RegionalSettings& regional);
    // Appendix 3 and rows 03 … 05 of the declaration as the tax office's files carry them, or why there are none.
    void addMinimumTaxPage(const platform::RegionalSettings& regional);
    // The check's page, after the categories'.
    QWidget* addFindingsPage(std::vector<RegisterFinding> findings);
    void chooseFinding(const QModelIndex& index);
    void saveAsWorkbook();

    const std::shared_ptr<const DeclarationPreview> preview_;
    QTabWidget* pages_ = nullptr;  // a page per category, the check's page last
    QTableView* findingsTable_ = nullptr;
    RegisterFindingsModel* findings_ = nullptr;
    std::string suggestedWorkbook_;
    WorkbookSaver saveAsWorkbook_;
    UserInterface& ui_;
};

}  // namespace zvit::app

#pragma once

#include "core/program_state.h"
#include "core/settings.h"
#include "medoc/declarations_list.h"
#include "operations/front_end.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QTimer;
class QLabel;
class QTableWidget;

namespace zvit::app {

// The consolidated report window: the firm's declarations of a year in
// M.E.Doc, of which the ticked ones "Створити" merges into a consolidated
// declaration with its appendix. Shown modally by the main window; keeps its
// place, size and column widths in SETTINGS.INI.
class ConsolidationWindow : public QDialog {
    Q_OBJECT

public:
    // The columns of the declarations list; the last shows which version of the form a declaration has.
    enum Column {
        kNumberColumn,
        kTickColumn,
        kModifiedColumn,
        kStatusColumn,
        kInspectionColumn,
        kCodeColumn,
        kFormColumn
    };
    static constexpr int kColumnCount = 7;
    static constexpr int kTickColumnWidth = 20;

    // The declarations are those of the state's firm; the consolidation
    // shows the front end's busy window while it runs.
    ConsolidationWindow(const ProgramState& state, Settings& settings, const operations::FrontEnd& frontEnd,
                        QWidget* parent = nullptr);

public slots:
    // Fills the list with the firm's declarations of the year chosen.
    void loadDeclarations();
    // The year typed, listed now that the typing is done, unless it is listed already.
    void listTypedYear();
    // "Створити": the consolidation of the ticked declarations, then a word on what it made.
    void consolidateTicked();
    // Every way of closing ends here: the buttons, Escape, the close box.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    // Ticks can change only while the current cell is in the tick column.
    void allowTicksIn(int row, int column);
    // Puts the tick column back to its width.
    void keepTickColumnWidth();

private:
    void buildControls();
    void restoreSettings();
    void saveSettings();
    std::vector<medoc::DeclarationListRow> tickedDeclarations() const;

    const ProgramState& state_;
    Settings& settings_;
    const operations::FrontEnd frontEnd_;
    QComboBox* yearSelector_ = nullptr;
    QLabel* emptyYearNote_ = nullptr;  // shown when the year has no declarations
    QTimer* typingPause_ = nullptr;    // runs from a key typed into the year box until the year is listed
    // Every cell holds text; the tick column "1" or "0", drawn as a check box.
    QTableWidget* declarationsGrid_ = nullptr;
    // A run lets the message loop turn, in which "Створити" could be pressed again.
    bool consolidating_ = false;
};

}  // namespace zvit::app

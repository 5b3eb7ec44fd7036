#pragma once

#include "core/program_state.h"
#include "core/settings.h"
#include "medoc/declarations_list.h"
#include "operations/front_end.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zvit::app {

// The consolidated report window: the firm's declarations of a year in
// M.E.Doc, of which the ticked ones "Создать" merges into a consolidated
// declaration with its appendix. Shown modally by the main window; keeps its
// place, size and column widths in SETTINGS.INI.
class TFormSvod : public QDialog {
    Q_OBJECT

public:
    // The columns of sg1; the last shows which version of the form a declaration has.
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
    TFormSvod(const ProgramState& state, Settings& settings, const operations::FrontEnd& frontEnd,
              QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* cb1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    // Every cell holds text; column 1 a tick, "1" or "0", drawn as a check box.
    QTableWidget* sg1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Fills sg1 with the firm's declarations of the year in cb1.
    void LoadSG();
    void LoadSetting();
    void SaveSetting();

public slots:
    void cb1Change();
    void SpeedButton3Click();
    // Ticks can change only while the current cell is in the tick column.
    void sg1SelectCell(int row, int column);
    // Puts the tick column back to its width.
    void sg1DrawCell();
    // "Создать": the consolidation of the ticked declarations, then a word on what it made.
    void Button1Click();
    // "Отменить".
    void Button2Click();
    // Every way of closing ends here: the buttons, Escape, the close box.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    std::vector<medoc::DeclarationListRow> TickedDeclarations() const;

    const ProgramState& state_;
    Settings& settings_;
    const operations::FrontEnd frontEnd_;
    // A run lets the message loop turn, in which "Создать" could be pressed again.
    bool consolidating_ = false;
};

}  // namespace zvit::app

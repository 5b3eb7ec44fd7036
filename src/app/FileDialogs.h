#pragma once

class QFileDialog;
class QString;
class QWidget;

namespace zvit::app {

// Qt's own file dialog, shown where the platform has none (Linux without a
// desktop's theme), in the words of the dialog's language: file sizes in
// its units ("9,77 кБ", where Qt writes the English "KiB" in every language)
// and the file type's column as wide as its texts. The platform's own
// dialog, where there is one, stays as it is.
void FitQtFileDialog(QFileDialog& dialog);

// The dialog that opens a register: one existing Excel workbook, fitted.
QFileDialog* NewRegisterDialog(QWidget* parent, const QString& title, const char* objectName);

}  // namespace zvit::app

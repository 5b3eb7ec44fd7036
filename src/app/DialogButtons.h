#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;
class QString;

namespace zvit::app {

// The foot of a dialog: the button that does what the dialog is for on the
// left, the default button that Enter presses, and "Скасувати" on the right,
// which rejects the dialog as Escape does, named cancelButton.
struct DialogFootButtons {
    QPushButton* accept;
    QPushButton* cancel;
    QBoxLayout* row;  // the two buttons apart, for the dialog's layout
};

DialogFootButtons AddDialogFootButtons(QDialog& dialog, const QString& acceptCaption, const char* acceptName);

// The foot of a dialog that makes something: "Створити", named createButton.
DialogFootButtons AddCreateCancelButtons(QDialog& dialog);

}  // namespace zvit::app

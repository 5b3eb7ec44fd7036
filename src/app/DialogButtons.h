#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace zvit::app {

// The foot of a dialog that makes something: "Створити" on the left, the
// default button that Enter presses, and "Скасувати" on the right, which
// rejects the dialog as Escape does. Named createButton and cancelButton.
struct CreateCancelButtons {
    QPushButton* create;
    QPushButton* cancel;
    QBoxLayout* row;  // the two buttons apart, for the dialog's layout
};

CreateCancelButtons AddCreateCancelButtons(QDialog& dialog);

}  // namespace zvit::app

#include "app/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zvit::app {

DialogFootButtons AddDialogFootButtons(QDialog& dialog, const QString& acceptCaption, const char* acceptName) {
    auto* accept = new QPushButton(acceptCaption, &dialog);
    accept->setObjectName(acceptName);
    accept->setDefault(true);
    auto* cancel = new QPushButton("С&касувати", &dialog);
    cancel->setObjectName("cancelButton");
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(accept);
    row->addStretch();
    row->addWidget(cancel);
    return {accept, cancel, row};
}

DialogFootButtons AddCreateCancelButtons(QDialog& dialog) {
    return AddDialogFootButtons(dialog, "&Створити", "createButton");
}

}  // namespace zvit::app

#include "app/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zvit::app {

CreateCancelButtons AddCreateCancelButtons(QDialog& dialog) {
    auto* create = new QPushButton("&Створити", &dialog);
    create->setObjectName("createButton");
    create->setDefault(true);
    auto* cancel = new QPushButton("С&касувати", &dialog);
    cancel->setObjectName("cancelButton");
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(create);
    row->addStretch();
    row->addWidget(cancel);
    return {create, cancel, row};
}

}  // namespace zvit::app

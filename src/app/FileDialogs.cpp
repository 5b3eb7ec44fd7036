#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

namespace zvit::app {
namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;

constexpr QSize kRoomySize(900, 520);

// A file's size as the language writes it, in units of 1024 bytes as the
// platforms' own dialogs count them.
class SizesInLocalUnits : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == kSizeColumn && role == Qt::DisplayRole) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex file = mapToSource(index);
            if (files != nullptr && !files->isDir(file)) {
                return QLocale().formattedDataSize(files->size(file), 2, QLocale::DataSizeTraditionalFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void FitQtFileDialog(QFileDialog& dialog) {
    // Only Qt's own dialog has the views; the platform's has none.
    auto* details = dialog.findChild<QTreeView*>();
    if (details == nullptr) return;
    dialog.setProxyModel(new SizesInLocalUnits(&dialog));
    details->header()->setSectionResizeMode(kTypeColumn, QHeaderView::ResizeToContents);
    // Room for the names and the types (Qt's own size cuts them), on the screen it opens on.
    const QSize screen = dialog.screen()->availableSize();
    dialog.resize(kRoomySize.boundedTo(QSize(screen.width() * 9 / 10, screen.height() * 9 / 10)));
}

QFileDialog* NewRegisterDialog(QWidget* parent, const QString& title, const char* objectName) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(objectName);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({"Книги Excel (*.xls *.xlsx)", "Усі файли (*)"});
    FitQtFileDialog(*dialog);
    return dialog;
}

}  // namespace zvit::app

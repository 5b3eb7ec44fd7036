#pragma once

#include "core/land_register.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QListWidget;

namespace zvit::app {

// "Зберегти для податкової (XML)": where the tax office's files go, and
// whether by community besides the general declaration; it lists the
// declarations that will be written, with their plots, before they are.
class TaxOfficeFilesDialog : public QDialog {
    Q_OBJECT

public:
    TaxOfficeFilesDialog(const LandRegister& plots, const QString& year, const QString& folder,
                         QWidget* parent = nullptr);

    std::string folder() const;
    bool byCommunity() const;

private:
    void listDeclarations();
    void chooseFolder();
    void saveIfFolderGiven();

    const LandRegister& plots_;
    QLineEdit* folder_ = nullptr;
    QFileDialog* folderDialog_ = nullptr;
    QCheckBox* byCommunity_ = nullptr;
    QListWidget* declarations_ = nullptr;
};

}  // namespace zvit::app

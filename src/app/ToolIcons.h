#pragma once

#include <QIcon>

namespace zvit::app {

// The glyphs of the picture buttons, drawn by code.
QIcon OpenWorkbookIcon();
QIcon TransferIcon();
QIcon PreviewIcon();
QIcon ConsolidateIcon();
// The tax office's own files of the declaration.
QIcon TaxOfficeFilesIcon();
// The consolidated report window's reload button.
QIcon ReloadIcon();

}  // namespace zvit::app

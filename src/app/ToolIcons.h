#pragma once

#include <QIcon>

namespace zvit::app {

// The glyphs of the main window's three picture buttons, drawn by code.
QIcon OpenWorkbookIcon();
QIcon TransferIcon();
QIcon ConsolidateIcon();

}  // namespace zvit::app

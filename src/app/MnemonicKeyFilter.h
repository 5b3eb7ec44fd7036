#pragma once

#include <QObject>

namespace zvit::app {

// Makes the Cyrillic underlined letters answer the physical key under any
// keyboard layout. Qt matches a mnemonic by the letter the active layout
// types: with a Latin layout on, Alt and the key of «К» arrive as Alt+R, and
// the mnemonic «&К» never fires, while accountants switch layouts all day.
// So Alt and a letter key is taken as Alt and that key's Ukrainian letter;
// and it is a mnemonic or nothing, never a letter typed into a field.
// Installed on the application.
class MnemonicKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zvit::app

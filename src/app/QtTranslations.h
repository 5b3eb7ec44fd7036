#pragma once

class QCoreApplication;

namespace zvit::app {

// Qt's own texts (standard buttons, the file dialog) in the language of the
// regional settings, where Qt has them (Ukrainian and Russian are built in,
// the Ukrainian completed by our own translation of what Debian's lacks);
// in English otherwise.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace zvit::app

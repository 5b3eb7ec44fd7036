#pragma once

class QCoreApplication;

namespace zvit::app {

// Qt's own texts (standard buttons, the file dialog) in the language of the
// regional settings, where Qt has them (Ukrainian and Russian are built in);
// in English otherwise.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace zvit::app

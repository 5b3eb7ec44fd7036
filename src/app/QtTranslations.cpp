#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace zvit::app {

void InstallQtTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), "qtbase", "_", ":/i18n")) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace zvit::app

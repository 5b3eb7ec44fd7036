#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace zvit::app {
namespace {

void InstallTranslation(QCoreApplication& application, const QString& name) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), name, "_", ":/i18n")) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

void InstallQtTranslations(QCoreApplication& application) {
    InstallTranslation(application, "qtbase");
    // Ours, of the texts that one lacks; the one installed last is asked first.
    InstallTranslation(application, "zvit_qt");
}

}  // namespace zvit::app

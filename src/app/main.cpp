#include "app/QtUserInterface.h"
#include "app/UnitMarquee.h"
#include "app/UnitZvitIzXLS.h"
#include "app/ZvitApplication.h"
#include "core/program_state.h"
#include "platform/file_system.h"

#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    zvit::app::QtUserInterface ui;
    zvit::app::ZvitApplication application(argc, argv, ui);
    QApplication::setApplicationName("ZvitIzXLS");
    QApplication::setApplicationVersion(ZVIT_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("The land-tax declaration tool.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption programDir("program-dir",
                                        "Folder of SETTINGS.INI and FIRM_SETTINGS.INI (default: this program's).",
                                        "DIR");
    parser.addOption(programDir);
    parser.process(application);

    zvit::SetProgramDir(parser.isSet(programDir) ? parser.value(programDir).toStdString()
                                                 : zvit::platform::ExecutableDir());

    zvit::app::TFormZvitIzXLS FormZvitIzXLS(ui);
    zvit::app::TFormMarquee busyWindow(FormZvitIzXLS, ui);
    FormZvitIzXLS.show();
    return QApplication::exec();
}

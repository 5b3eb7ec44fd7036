#include "app/QtUserInterface.h"
#include "app/UnitMarquee.h"
#include "app/UnitSvod.h"
#include "app/UnitZvit.h"
#include "app/UnitZvitIzXLS.h"
#include "app/ZvitApplication.h"
#include "core/program_state.h"
#include "platform/file_system.h"
#include "platform/regional_settings.h"

#ifndef _WIN32
#include "medoc/standin/register_standin.h"
#endif

#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    zvit::app::QtUserInterface ui;
    zvit::app::ZvitApplication application(argc, argv, ui);
    QApplication::setApplicationName("ZvitIzXLS");
    QApplication::setApplicationVersion(ZVIT_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("The declaration tool of agricultural single-tax payers (group 4).");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption programDir("program-dir",
                                        "Folder of SETTINGS.INI and FIRM_SETTINGS.INI (default: this program's).",
                                        "DIR");
    parser.addOption(programDir);
    parser.process(application);

    zvit::SetProgramDir(parser.isSet(programDir) ? parser.value(programDir).toStdString()
                                                 : zvit::platform::ExecutableDir());
    // Read once; every window and operation works with these.
    const zvit::platform::RegionalSettings regional = zvit::platform::ReadRegionalSettings();
#ifndef _WIN32
    // Without COM, M.E.Doc's automation server is the stand-in, in process.
    zvit::medoc::standin::RegisterMedocStandin();
#endif

    // The windows, in the order the program has always made them.
    zvit::app::TFormZvitIzXLS FormZvitIzXLS(ui, regional);
    zvit::app::TFormMarquee busyWindow(FormZvitIzXLS, ui);
    zvit::app::TFormZvit optionsDialog(ui, regional.decimalSeparator, &FormZvitIzXLS);
    zvit::app::TFormSvod consolidatedReportWindow(ui, busyWindow, regional, &FormZvitIzXLS);
    FormZvitIzXLS.show();
    return QApplication::exec();
}

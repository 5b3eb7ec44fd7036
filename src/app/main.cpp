#include "app/QtTranslations.h"
#include "app/QtUserInterface.h"
#include "app/SingleRun.h"
#include "app/MainWindow.h"
#include "app/ZvitApplication.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "platform/file_system.h"
#include "platform/regional_settings.h"

#ifndef _WIN32
#include "medoc/standin/register_standin.h"
#endif

#include <QCommandLineParser>
#include <QFont>
#include <QTimer>

#include <clocale>

int main(int argc, char* argv[]) {
    zvit::app::QtUserInterface ui;
    zvit::app::ZvitApplication application(argc, argv, ui);
    // Qt has set the C library's locale to the user's; the libraries that write our files format
    // numbers with printf, which must write "0.95", never "0,95".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("ZvitIzXLS");
    QApplication::setApplicationVersion(ZVIT_VERSION);
    zvit::app::InstallQtTranslations(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Декларація платника єдиного податку четвертої групи з реєстру земельних ділянок.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption programDir(
        "program-dir", "Папка файлів SETTINGS.INI і FIRM_SETTINGS.INI (типово — папка програми).", "ПАПКА");
    parser.addOption(programDir);
    parser.addPositionalArgument("workbook", "Реєстр, який відкрити при запуску, як це робить кнопка відкриття.",
                                 "[КНИГА]");
    parser.process(application);
#ifdef _WIN32
    // Windows' own UI font, and Tahoma where there is none (Wine has one);
    // left to itself, Qt under Wine resolves the default font to a serif.
    QFont uiFont = QApplication::font();
    uiFont.setFamilies({"Segoe UI", "Tahoma"});
    QApplication::setFont(uiFont);
#endif

    zvit::ProgramState state(parser.isSet(programDir) ? parser.value(programDir).toStdString()
                                                      : zvit::platform::ExecutableDir());
    zvit::app::SingleRun run(state.ProgramDir);
    if (!run.first()) {
        run.askFirstForward();
        ui.ShowMessage(zvit::MessageKind::Information, "ZvitIzXLS",
                       "Програма вже працює з папкою " + state.ProgramDir +
                           ": її вікно виведено наперед. Друга копія не запускається, бо обидві писали б в один "
                           "SETTINGS.INI.");
        return 0;
    }
    zvit::Settings settings(state.ProgramDir);
    // Read once; every window and operation works with these.
    const zvit::platform::RegionalSettings regional = zvit::platform::ReadRegionalSettings();
#ifndef _WIN32
    // Without COM, M.E.Doc's automation server is the stand-in, in process.
    zvit::medoc::standin::RegisterMedocStandin();
#endif

    // The main window makes the other windows.
    zvit::app::MainWindow mainWindow(state, settings, ui, regional);
    ui.SetMainWindow(&mainWindow);
    mainWindow.show();
    QObject::connect(&run, &zvit::app::SingleRun::forwardAsked, &mainWindow, [&mainWindow] {
        mainWindow.setWindowState(mainWindow.windowState() & ~Qt::WindowMinimized);
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    if (const QStringList workbooks = parser.positionalArguments(); !workbooks.isEmpty()) {
        const std::string workbook = workbooks.constFirst().toStdString();
        QTimer::singleShot(0, &mainWindow, [&mainWindow, workbook] { mainWindow.importWorkbook(workbook); });
    }
    return QApplication::exec();
}

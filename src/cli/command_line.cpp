#include "cli/command_line.h"

#include "cli/commands.h"
#include "cli/console_user_interface.h"

#include "core/declaration_summary.h"
#include "core/errors.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/utf8_path.h"
#include "core/window_settings.h"
#include "platform/file_system.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace zvit::cli {
namespace {

constexpr const char* kCommonOptions =
    "Параметри:\n"
    "  --program-dir ПАПКА  папка файлів SETTINGS.INI і FIRM_SETTINGS.INI\n"
    "                       (типово — папка цієї програми)\n"
    "  --firm НАЗВА         фірма, розділ файлу FIRM_SETTINGS.INI\n"
    "                       (типово — фірма, обрана в головному вікні останньою)\n"
    "  --help               цей текст\n"
    "  --version            версія програми\n";
constexpr const char* kExitStatuses =
    "\nКод завершення: 0 — виконано, 1 — помилка (пояснена в потоці помилок), 2 — неправильний виклик.\n";

const Command* FindCommand(const std::string& name) {
    const auto& commands = Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return name == c.name; });
    return command == commands.end() ? nullptr : &*command;
}

void PrintHelp(std::ostream& out) {
    out << "Використання: zvit [--program-dir ПАПКА] [--firm НАЗВА] КОМАНДА [АРГУМЕНТИ]\n"
           "\n"
           "Декларація платника єдиного податку четвертої групи без вікон.\n"
           "\n"
        << kCommonOptions;
    if (!Commands().empty()) {
        out << "\nКоманди:\n";
        for (const Command& command : Commands()) out << "  " << command.synopsis << "\n";
        out << "\n" << kDeclarationOptions << "\n";
    }
    out << kExitStatuses;
}

// zvit COMMAND --help: that command alone, with the options it takes besides its synopsis.
void PrintCommandHelp(const Command& command, std::ostream& out) {
    out << "Використання: zvit [--program-dir ПАПКА] [--firm НАЗВА] " << command.name << " [АРГУМЕНТИ]\n\n  "
        << command.synopsis << "\n";
    if (command.moreOptions != nullptr) out << "\n" << command.moreOptions << "\n";
    out << "\n" << kCommonOptions << kExitStatuses;
}

struct Invocation {
    std::string programDir;
    std::string firm;
    bool firmGiven = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> rest;  // the command and its arguments
};

Invocation ParseCommonOptions(const std::vector<std::string>& arguments) {
    Invocation invocation;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(argument + ": потрібне значення");
            return arguments[++i];
        };
        if (argument == "--program-dir") {
            invocation.programDir = value();
        } else if (argument == "--firm") {
            invocation.firm = value();
            invocation.firmGiven = true;
        } else if (argument == "--help" || argument == "-h") {
            invocation.help = true;
        } else if (argument == "--version") {
            invocation.version = true;
        } else if (invocation.rest.empty() && argument.starts_with("-")) {
            throw UsageError("невідомий параметр «" + argument + "»");
        } else {
            invocation.rest.push_back(argument);
        }
    }
    return invocation;
}

}  // namespace

void RequireFirm(const std::string& programDir, const std::string& firm) {
    const std::vector<std::string> firms = FirmNames(programDir);
    if (std::find(firms.begin(), firms.end(), firm) != firms.end()) return;
    std::string known;
    for (const std::string& name : firms) known += "\n  " + name;
    const std::string file = FirmSettingsIniPath(programDir);
    if (firm.empty()) {
        throw UserError("Фірму не обрано (параметр --firm НАЗВА); " + (known.empty()
                                                                           ? "у файлі " + file + " немає жодної фірми"
                                                                           : "фірми файлу " + file + ":" + known));
    }
    throw UserError("Фірми " + QuotedName(firm) + " немає у файлі " + file +
                    (known.empty() ? "; у ньому немає жодної фірми" : "; його фірми:" + known));
}

namespace {

std::string ProgramFolderOf(const Invocation& invocation) {
    if (invocation.programDir.empty()) return platform::ExecutableDir();
    if (!std::filesystem::is_directory(Utf8Path(invocation.programDir))) {
        throw UserError("Немає папки програми " + invocation.programDir);
    }
    return invocation.programDir;
}

void LoadFirm(const Invocation& invocation, const Settings& settings, ProgramState& state, std::ostream& err) {
    if (invocation.firmGiven) RequireFirm(state.ProgramDir, invocation.firm);
    const std::string firm = invocation.firmGiven ? invocation.firm : settings.FirmName();
    if (state.LoadFirmSettings(firm)) {
        err << "Попередження: збережені паролі фірми " << QuotedName(firm)
            << " неможливо прочитати: задайте ключову фразу " << kKeyPhraseKey << " у розділі [" << kKeyPhraseSection
            << "] файлу " << SettingsIniPath(state.ProgramDir) << ".\n";
    }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        const Invocation invocation = ParseCommonOptions(arguments);
        if (invocation.help && invocation.rest.empty()) {
            PrintHelp(out);
            return kDone;
        }
        if (invocation.version) {
            out << "zvit " << ZVIT_VERSION << "\n";
            return kDone;
        }
        if (invocation.rest.empty()) throw UsageError("не вказано команду");

        const Command* command = FindCommand(invocation.rest[0]);
        if (command == nullptr) throw UsageError("невідома команда «" + invocation.rest[0] + "»");
        if (invocation.help) {
            PrintCommandHelp(*command, out);
            return kDone;
        }

        ProgramState state(ProgramFolderOf(invocation));
        Settings settings(state.ProgramDir);
        LoadFirm(invocation, settings, state, err);
        ConsoleUserInterface ui(err);
        NoBusyIndicator busy;
        CommandContext context{{invocation.rest.begin() + 1, invocation.rest.end()}, out, err, state, settings,
                               {ui, busy, platform::ReadRegionalSettings()}};
        command->run(context);
        return kDone;
    } catch (const UsageError& error) {
        err << "zvit: " << error.what() << "\nДовідка: zvit --help\n";
        return kWrongUsage;
    } catch (...) {
        err << ErrorText(std::current_exception()) << "\n";
        return kUserError;
    }
}

}  // namespace zvit::cli

#include "medoc/standin/standin_program.h"

#include "core/errors.h"
#include "core/utf8_path.h"
#include "medoc/standin/document_json.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"
#include "platform/local_time.h"
#include "platform/serving.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace zvit::medoc::standin {

const char* const kUsage =
    "usage:\n"
    "  medoc-standin -user LOGIN [-pass PASSWORD] [-org EDRPOU] [-dept BRANCH]\n"
    "                              serve as M.E.Doc until ended (SIGTERM, SIGINT)\n"
    "  medoc-standin init          create the store\n"
    "  medoc-standin add-firm EDRPOU [BRANCH]\n"
    "  medoc-standin add-user LOGIN   (the password is read from standard input)\n"
    "  medoc-standin seed FILE.jsonl EDRPOU [BRANCH]\n"
    "                              add the documents of FILE, one JSON object a line, to the firm\n"
    "  medoc-standin dump [EDRPOU [BRANCH]]\n"
    "                              print every document (of the firm) as one JSON object a line\n"
    "  medoc-standin stop          end the stand-in that serves this store\n"
    "The store is in the folder MEDOC_STANDIN_HOME.\n";

namespace {

using Arguments = std::vector<std::string>;

void RequireCount(const Arguments& arguments, std::size_t minimum, std::size_t maximum) {
    // arguments[0] is the command itself
    if (arguments.size() < minimum + 1 || arguments.size() > maximum + 1) {
        throw UsageError("wrong number of arguments for " + arguments[0]);
    }
}

FirmKey FirmOf(const Arguments& arguments, std::size_t at) {
    return {arguments.at(at), arguments.size() > at + 1 ? arguments[at + 1] : std::string()};
}

std::string FirmText(const FirmKey& firm) {
    return firm.branch.empty() ? firm.edrpou : firm.edrpou + "/" + firm.branch;
}

std::int64_t ExistingFirm(Store& store, const FirmKey& firm) {
    const auto id = store.FindFirm(firm);
    if (!id) throw UserError("The store has no firm " + FirmText(firm) + "; add it with: medoc-standin add-firm");
    return *id;
}

Store OpenStore() { return Store(StorePath(StandinHome())); }

// One line of standard input, not echoed when it comes from a terminal.
std::string ReadPassword(std::istream& in) {
    std::optional<platform::HiddenTyping> hidden;
    if (&in == &std::cin) hidden.emplace();
    const bool prompted = hidden && hidden->OnTerminal();
    if (prompted) std::cerr << "Password: " << std::flush;
    std::string password;
    std::getline(in, password);
    if (prompted) std::cerr << '\n';
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
}

int Init(const Arguments& arguments, std::ostream& out) {
    RequireCount(arguments, 0, 0);
    const std::string home = StandinHome();
    std::filesystem::create_directories(Utf8Path(home));
    Store::Initialise(StorePath(home));
    out << "The store is ready: " << StorePath(home) << '\n';
    return 0;
}

int AddFirm(const Arguments& arguments, std::ostream& out) {
    RequireCount(arguments, 1, 2);
    const FirmKey firm = FirmOf(arguments, 1);
    Store store = OpenStore();
    out << (store.AddFirm(firm) ? "Firm added: " : "The store has the firm already: ") << FirmText(firm) << '\n';
    return 0;
}

int AddUser(const Arguments& arguments, std::istream& in, std::ostream& out) {
    RequireCount(arguments, 1, 1);
    Store store = OpenStore();
    const std::string password = ReadPassword(in);
    out << (store.SetUser(arguments[1], password) ? "User added: " : "Password replaced for the user: ") << arguments[1]
        << '\n';
    return 0;
}

int Seed(const Arguments& arguments, std::ostream& out) {
    RequireCount(arguments, 2, 3);
    Store store = OpenStore();
    const std::int64_t firm = ExistingFirm(store, FirmOf(arguments, 2));
    std::ifstream file(Utf8Path(arguments[1]));
    if (!file) throw UserError("Cannot read " + arguments[1]);

    // Every line is checked before the first document is stored.
    std::vector<SeedDocument> documents = ReadSeedDocuments(file, arguments[1], firm);
    for (const SeedDocument& seed : documents) {
        const auto& code = seed.document.code;
        if (code && store.LoadDocument(*code)) {
            SeedLineError(arguments[1], seed.line, "the store has a document " + std::to_string(*code) + " already");
        }
    }
    for (SeedDocument& seed : documents) store.SaveDocument(seed.document);
    out << "Documents added: " << documents.size() << '\n';
    return 0;
}

int Dump(const Arguments& arguments, std::ostream& out) {
    RequireCount(arguments, 0, 2);
    Store store = OpenStore();
    std::optional<std::int64_t> firm;
    if (arguments.size() > 1) firm = ExistingFirm(store, FirmOf(arguments, 1));
    for (const std::int64_t code : store.DocumentCodes(firm)) {
        out << DocumentToJson(*store.LoadDocument(code)).dump() << '\n';
    }
    return 0;
}

// M.E.Doc's command line: -user LOGIN -pass PASSWORD -org EDRPOU -dept BRANCH.
std::map<std::string, std::string> MedocOptions(const Arguments& arguments) {
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (name != "-user" && name != "-pass" && name != "-org" && name != "-dept") {
            throw UsageError("unknown option " + name);
        }
        if (i + 1 >= arguments.size()) throw UsageError("no value for " + name);
        options[name] = arguments[i + 1];
    }
    if (!options.contains("-user")) throw UsageError("-user is needed");
    return options;
}

// The serving program's own record, in its home folder: whoever started it
// may have left it no console to write to.
void Log(const std::string& home, const std::string& text) {
    const platform::LocalDateTime now = platform::LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.date.year, now.date.month, now.date.day,
                  now.hour, now.minute, now.second);
    std::ofstream log(Utf8Path(LogPath(home)), std::ios::app);
    log << stamp << ' ' << text << '\n';
}

int Serve(const Arguments& arguments, std::ostream& out) {
    auto options = MedocOptions(arguments);
    const std::string home = StandinHome();
    try {
        Store store(StorePath(home));
        if (!store.CheckLogin(options["-user"], options["-pass"])) throw UserError("Wrong login or password");
    } catch (const UserError& error) {
        Log(home, "Not serving the login \"" + options["-user"] + "\": " + error.what());
        throw;
    }

    const platform::EndRequests endRequests;

    const ServingSign sign(home);
    Log(home, "Serving the login \"" + options["-user"] + "\"");
    out << "The M.E.Doc stand-in is serving " << home << '\n' << std::flush;
    platform::LetGoOfStandardStreams();
    Log(home, "Ended by signal " + std::to_string(endRequests.WaitForEnd()));
    return 0;
}

int Stop(const Arguments& arguments, std::ostream& out) {
    RequireCount(arguments, 0, 0);
    const std::string home = StandinHome();
    if (!IsServing(home)) {
        out << "The M.E.Doc stand-in is not running (" << home << ")\n";
        return 0;
    }
    if (!StopServing(home)) throw UserError("The M.E.Doc stand-in of " + home + " did not stop");
    out << "The M.E.Doc stand-in has stopped (" << home << ")\n";
    return 0;
}

}  // namespace

int RunStandinProgram(const Arguments& arguments, std::istream& in, std::ostream& out) {
    if (arguments.empty()) throw UsageError("no command");
    const std::string& command = arguments[0];
    if (command.starts_with("-")) return Serve(arguments, out);
    if (command == "init") return Init(arguments, out);
    if (command == "add-firm") return AddFirm(arguments, out);
    if (command == "add-user") return AddUser(arguments, in, out);
    if (command == "seed") return Seed(arguments, out);
    if (command == "dump") return Dump(arguments, out);
    if (command == "stop") return Stop(arguments, out);
    throw UsageError("unknown command " + command);
}

}  // namespace zvit::medoc::standin

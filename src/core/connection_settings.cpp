#include "core/connection_settings.h"

#include "core/user_interface.h"

namespace zvit {
namespace {

bool NeededSettingMissing(const TConnect& c) {
    if (c.EDRPOU.empty() || c.Path_Medoc.empty() || c.Login_Medoc.empty() || c.Typ_1C.empty()) return true;
    if (c.Typ_1C == "не использовать") return false;
    if (c.Login_1c.empty()) return true;
    const bool networkVersion = c.Typ_1C == "1С8.2 сетевая версия" || c.Typ_1C == "1С8.2a сетевая версия";
    return networkVersion ? (c.Server_1c.empty() || c.Baza_1c.empty()) : c.Path_1c.empty();
}

}  // namespace

bool ConnectionSettingsMissing(const TConnect& connect, UserInterface& ui) {
    if (!NeededSettingMissing(connect)) return false;
    ui.ShowMessage(MessageKind::Warning, "Помилка",
                   "Не налаштовано підключення програми. Перевірте:\r\n"
                   " - код ЄДРПОУ\r\n"
                   " - шлях до M.E.Doc\r\n"
                   " - логін M.E.Doc\r\n"
                   " - тип 1С\r\n"
                   " - підключення до 1С");
    return true;
}

std::vector<std::string> MedocCommandLineArguments(const TConnect& connect) {
    std::vector<std::string> arguments;
    const std::pair<const char*, const std::string*> parts[] = {
        {"-user", &connect.Login_Medoc},
        {"-pass", &connect.Pass_Medoc},
        {"-org", &connect.EDRPOU},
        {"-dept", &connect.Filiya_Medoc},
    };
    for (const auto& [name, value] : parts) {
        if (value->empty()) continue;
        arguments.push_back(name);
        arguments.push_back(*value);
    }
    return arguments;
}

}  // namespace zvit

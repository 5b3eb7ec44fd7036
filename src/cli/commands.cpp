#include "cli/commands.h"

#include "cli/card_command.h"
#include "cli/consolidate_command.h"
#include "cli/declaration_commands.h"
#include "cli/import_command.h"
#include "cli/list_command.h"

namespace zvit::cli {

const char* const kDeclarationOptions =
    "Параметри декларації:\n"
    "  --no-wrap            рядок на кожну ділянку (без нього паї згорнуто за грошовою оцінкою)\n"
    "  --ngo                у реєстрі НГО одиниці площі (без нього — загальна сума ділянки)\n"
    "  --utoch              уточнююча декларація\n"
    "  --rates С1,...,С5    ставки п'яти категорій, %, з десятковою крапкою (без — збережені)\n"
    "  --index К            коефіцієнт індексації нормативної грошової оцінки: 1,051 або добуток\n"
    "                       річних коефіцієнтів 1,051*1,12 (1 — оцінки в реєстрі вже індексовані)\n"
    "  --valuation-year РІК рік оцінки: коефіцієнт — добуток опублікованих відтоді\n"
    "                       (без цих двох — збережений у вікні «Опції»)";

namespace {

// The card's options on two lines, the second indented as the caller sets it under the first.
std::string CardOptions(const std::string& secondLineIndent) {
    return "[--kved КВЕД] [--address АДРЕСА] [--katottg UA...] [--c-reg КОД] [--c-raj КОД] [--c-sti КОД]\n" +
           secondLineIndent + "[--director ПІБ] [--director-tin РНОКПП] [--accountant ПІБ] [--accountant-tin РНОКПП]";
}
const std::string kXmlOptions =
    std::string(kDeclarationOptions) +
    "\nПараметри картки, як у card, — для цих файлів замість збережених (картка лишається, як була):\n  " +
    CardOptions("  ");
const std::string kCardSynopsis =
    "card " + CardOptions("       ") +
    "\n"
    "                     картка підприємства для податкової форми: з параметрами зберігає ці\n"
    "                     відомості (решта лишається), коли форма прийме таку картку; тоді друкує\n"
    "                     картку, по рядку на відомість (ключ, значення); чого бракує формі — у потоці\n"
    "                     помилок, код завершення 1, і з параметрами нічого не збережено";

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"import", "import КНИГА       ділянки реєстру книги, по рядку на ділянку", RunImport},
        {"script",
         "script КНИГА --year РІК --out ФАЙЛ [--no-wrap] [--ngo] [--utoch] [--rates С1,...,С5] [--index К]\n"
         "                     сценарій декларації, який виконала б передача, і п'ять її сум",
         RunScript, kDeclarationOptions},
        {"transfer",
         "transfer КНИГА --year РІК [--no-wrap] [--ngo] [--utoch] [--rates С1,...,С5] [--index К]\n"
         "                     декларація в M.E.Doc підприємства; суми і коди карток",
         RunTransfer, kDeclarationOptions},
        {"check",
         "check КНИГА [--year РІК] [--no-wrap] [--ngo] [--utoch] [--rates С1,...,С5] [--index К] [--xml]\n"
         "       [--mpz-register КНИГА] [--paid РЯДОК=СУМА ...]\n"
         "                     перевірка реєстру для форми звітного року (без --year — поточного),\n"
         "                     з --xml — і для файлів податкової з додатком 3:\n"
         "                     помилки, що зупиняють передачу, і попередження, по рядку на кожне\n"
         "                     (помилка чи попередження, категорія, рядок, стовпець, текст, повідомлення,\n"
         "                     що починається з клітинки аркуша, як-от «клітинка K5: »)",
         RunCheck, kDeclarationOptions},
        {"export",
         "export КНИГА --year РІК --out ФАЙЛ.xlsx [--no-wrap] [--ngo] [--utoch] [--rates С1,...,С5] [--index К]\n"
         "       [--mpz-register КНИГА] [--paid РЯДОК=СУМА ...]\n"
         "                     декларація, яку створила б передача, збережена як книга Excel",
         RunExport, kDeclarationOptions},
        {"xml",
         "xml КНИГА --year РІК [--out ПАПКА] [--by-community] [--replace] [--no-wrap] [--ngo] [--utoch]\n"
         "                     [--rates С1,...,С5] [--index К] [параметри картки, як у card]\n"
         "                     [--mpz-register КНИГА] [--paid РЯДОК=СУМА ...]\n"
         "                     декларація з додатками 1 і 3 як файли XML податкової (J0103806, J0138106,\n"
         "                     J0138306); з --by-community — ще й окремо для кожної громади за кодом\n"
         "                     КАТОТТГ. Додаток 3 (МПЗ попереднього року) — з реєстру того року\n"
         "                     (--mpz-register, інакше з цього) і сплачених податків: збережених для\n"
         "                     підприємства та --paid 021=СУМА … 0210=СУМА (рядки 02.1 … 02.10);\n"
         "                     без них додаток 3 не створюється. Папку, де вже є файли декларації\n"
         "                     фірми за цей рік, відкидає; з --replace записаний набір заступає їх усі",
         RunXml, kXmlOptions.c_str()},
        {"list", "list --year РІК    декларації підприємства за рік у M.E.Doc, по рядку на кожну", RunList},
        {"consolidate",
         "consolidate --year РІК --codes К1,К2,...\n"
         "                     зведена декларація з додатком із декларацій цих карток",
         RunConsolidate},
        {"card", kCardSynopsis.c_str(), RunCard},
    };
    return commands;
}

}  // namespace zvit::cli

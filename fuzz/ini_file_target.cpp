// INI files: what is read stays as it was through a save and a new read,
// and what is written reads back; so does every firm's card in them.
#include "fuzz_target.h"
#include "targets.h"

#include "core/errors.h"
#include "core/firm_card.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <set>

namespace zvit::fuzz {
namespace {

constexpr const char* kPath = "SETTINGS.INI";  // named only: nothing is read from or written to it

// Every name that stands before an "=" on some line: the keys to look up in
// every section, found or not.
std::set<std::string> KeyNamesOf(std::string_view text) {
    std::set<std::string> keys;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) keys.insert(TrimControls(line.substr(0, equals)));
        start = end + 1;
    }
    return keys;
}

void RequireSameValues(const IniFile& before, const IniFile& after, const std::set<std::string>& keys) {
    Require(before.Sections() == after.Sections(), "the sections changed through a save");
    for (const std::string& section : before.Sections()) {
        for (const std::string& key : keys) {
            Require(before.Value(section, key) == after.Value(section, key),
                    "[" + section + "] " + key + " changed through a save");
        }
    }
}

// A name the program could write: one line, no blank at either end, nothing
// that would read as a section, a comment or the end of the key.
bool IsWritableName(const std::string& name, bool key) {
    if (name.empty() || name != TrimControls(name) || name.find_first_of("\r\n") != std::string::npos) return false;
    if (key) return name.find('=') == std::string::npos && name.find_first_of("[;#") != 0;
    return name.find(']') == std::string::npos;
}

// What a reader takes for the end of a line (Unicode's mandatory breaks):
// a card item the form takes as one line holds none of them.
bool BreaksTheLine(std::string_view value) {
    static constexpr std::string_view kBreaks[] = {"\n", "\v", "\f", "\r", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
    return std::any_of(std::begin(kBreaks), std::end(kBreaks),
                       [&](std::string_view mark) { return value.find(mark) != std::string_view::npos; });
}

void RequireItemsTakenAreOneLine(const FirmCard& card, const std::vector<FirmCardProblem>& problems) {
    for (const FirmCardItem& item : FirmCardItems()) {
        const bool taken = std::none_of(problems.begin(), problems.end(),
                                        [&](const FirmCardProblem& problem) { return problem.item == item.name; });
        Require(!taken || !BreaksTheLine(card.*item.value),
                std::string(item.name) + " is taken as one line, but breaks: " + card.*item.value);
    }
}

// Each firm's card is checked, and written as it was read reads back the same.
void RequireCardsReadBack(const IniFile& loaded) {
    const std::string prefix = FirmCardSection("");
    for (const std::string& section : loaded.Sections()) {
        if (!section.starts_with(prefix)) continue;
        const std::string firm = section.substr(prefix.size());
        const FirmCard card = ReadFirmCard(loaded, firm);
        const std::vector<FirmCardProblem> problems = CheckFirmCard(card);
        for (const FirmCardProblem& problem : problems) {
            Require(!problem.item.empty() && !problem.expected.empty(), "a problem of the card says nothing");
        }
        RequireItemsTakenAreOneLine(card, problems);
        IniFile written = IniFile::FromText(kPath, "");
        try {
            WriteFirmCard(written, firm, card);
        } catch (const UserError&) {
            continue;  // a firm whose name cannot name a section
        }
        Require(ReadFirmCard(IniFile::FromText(kPath, written.Text()), firm) == card,
                "the card of " + firm + " does not read back");
    }
}

}  // namespace

void FuzzIniFile(std::string_view input) {
    const IniFile loaded = IniFile::FromText(kPath, input);
    const std::set<std::string> keys = KeyNamesOf(input);
    RequireSameValues(loaded, IniFile::FromText(kPath, loaded.Text()), keys);
    RequireCardsReadBack(loaded);

    // The last line, split at its first two tabs, is a section, a key and a
    // value to write into the file as it stands.
    const std::size_t lastLine = input.rfind('\n');
    const std::string_view order = lastLine == std::string_view::npos ? input : input.substr(lastLine + 1);
    const std::size_t firstTab = order.find('\t');
    const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : order.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) return;
    const std::string section(order.substr(0, firstTab));
    const std::string key(order.substr(firstTab + 1, secondTab - firstTab - 1));
    const std::string value = TrimControls(order.substr(secondTab + 1));
    if (!IsWritableName(section, false) || !IsWritableName(key, true)) return;

    IniFile written = loaded;
    written.WriteString(section, key, value);
    const IniFile reread = IniFile::FromText(kPath, written.Text());
    Require(reread.ReadString(section, key, "") == value, "[" + section + "] " + key + " does not read back");
}

}  // namespace zvit::fuzz

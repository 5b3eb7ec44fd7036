// The stand-in M.E.Doc's seed lines: each a document, or a message naming
// its line; a document seeded reads back the same from what dump prints.
#include "fuzz_target.h"
#include "targets.h"

#include "core/errors.h"
#include "medoc/standin/document_json.h"

#include <sstream>

namespace zvit::fuzz {

void FuzzSeedLines(std::string_view input) {
    using namespace medoc::standin;
    constexpr std::int64_t kFirm = 1;
    const std::string name = "documents.jsonl";
    std::istringstream lines{std::string(input)};
    std::vector<SeedDocument> documents;
    try {
        documents = ReadSeedDocuments(lines, name, kFirm);
    } catch (const UserError& error) {
        Require(std::string(error.what()).starts_with(name + ", line "),
                std::string("a seed error without its line: ") + error.what());
        return;
    }
    for (const SeedDocument& seed : documents) {
        const std::string dumped = DocumentToJson(seed.document).dump();
        const std::string again = DocumentToJson(DocumentFromJson(Json::parse(dumped), kFirm)).dump();
        Require(again == dumped, "line " + std::to_string(seed.line) + " dumps as " + dumped + ", then as " + again);
    }
}

}  // namespace zvit::fuzz

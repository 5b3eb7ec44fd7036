#include "core/firm_card.h"

namespace zvit {

std::string FirmCardProblem::Text() const { return item + ": " + expected; }

std::vector<FirmCardProblem> CheckFirmCard(const FirmCard& card) {
    std::vector<FirmCardProblem> problems;
    if (card.kved.empty()) problems.push_back({"КВЕД", "не вказано"});
    return problems;
}

}  // namespace zvit

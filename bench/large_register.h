#pragma once

// A register of any size in memory, and the request of its declaration, for
// the benchmarks of what the program makes of it.

#include "core/declaration_request.h"
#include "core/land_register.h"

#include <cstdint>
#include <string>

namespace zvit::bench {

// Plots spread over the five categories, each with its own area and value,
// as a real register has them; every twentieth from mid-year 2021. With
// `since2025`, in the shape the form of 2025 takes: КАТОТТГ codes, whole
// dates and cadastral numbers of their pattern.
inline LandRegister LargeRegister(std::int64_t plotCount, bool since2025 = false) {
    LandRegister plots;
    for (std::int64_t i = 0; i < plotCount; ++i) {
        TZvit plot;
        const std::string n = std::to_string(i);
        const std::string block = std::to_string(100 + i / 10'000) + ":" + std::to_string(1000 + i % 9'000);
        plot.fields = {"рілля",
                       "Договір №" + n,
                       i % 20 == 0 ? (since2025 ? "05.07.2025" : "05.07.2021") : (since2025 ? "01.03.2019" : "03.2019"),
                       "ЯЯ " + n,
                       "12.03.2019",
                       n,
                       since2025 ? "6323555100:01:" + block : "6323555100:01:001:" + n,
                       "63",
                       since2025 ? (i % 3 == 0 ? "UA05020030000031690" : "UA05020050000075367") : "6323555100",
                       std::to_string(1 + i % 7) + "," + n.substr(0, 3),
                       std::to_string(20000 + i) + ",15",
                       ""};
        plots[static_cast<std::size_t>(i % kCategoryCount)].push_back(std::move(plot));
    }
    return plots;
}

// The request of a declaration of them. The firm, the folder and the GUIDs
// do not change the work; they keep their defaults.
inline DeclarationRequest LargeRegisterRequest(DeclarationOptions options) {
    DeclarationRequest request;
    request.options = options;
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    return request;
}

}  // namespace zvit::bench

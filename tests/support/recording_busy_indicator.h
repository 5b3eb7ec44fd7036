#pragma once

#include "core/busy_indicator.h"

#include <string>
#include <vector>

namespace zvit::testing {

// Remembers what the busy window showed and whether it is shown.
class RecordingBusyIndicator : public BusyIndicator {
public:
    std::vector<std::string> shown;
    bool visible = false;

    void Show(const std::string& text) override {
        shown.push_back(text);
        visible = true;
    }
    void Close() override { visible = false; }
};

}  // namespace zvit::testing

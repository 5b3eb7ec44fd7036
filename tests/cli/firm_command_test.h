#pragma once

#include "cli/command_line.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zvit::cli {

// A command run in process under the Ukrainian locale, for the firm
// "Світанок" of a program folder of the test's own, on the register the
// test writes there.
class FirmCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LC_ALL", "uk_UA.UTF-8", 1);
        folder_.Write("FIRM_SETTINGS.INI", "[Світанок]\nEDRPOU=32145678\n");
    }
    void TearDown() override { unsetenv("LC_ALL"); }

    std::string Register() const { return folder_.Dir() + "register.xlsx"; }

    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--program-dir", folder_.Dir(), "--firm", "Світанок"});
        return RunCommandLine(arguments, out_, err_);
    }

    testing::TestFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

}  // namespace zvit::cli

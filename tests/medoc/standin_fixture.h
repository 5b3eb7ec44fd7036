/*
 * Gives each test a store in its own folder, plus helpers that open, fill and count through the
 * automation objects. The constructor sets the home variable, makes and fills the store, registers
 * the ProgID and takes the serving sign last. Application::Create works only while that sign is
 * held, so StopServing makes later calls fail.
 */
#pragma once

#include "medoc/medoc_objects.h"
#include "medoc/standin/register_standin.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace zvit::medoc::testing {

inline constexpr const char* kFirm = "32145678";  // without a branch
inline constexpr const char* kFirmWithBranch = "1234567890";
inline constexpr const char* kBranch = "1";

// A store of its own with the two firms, the stand-in registered under its
// ProgID and serving (this process holds the running sign).
class StandinTest : public ::testing::Test {
protected:
    StandinTest() {
        // The final 1 overwrites the value left by an earlier test, whose folder was a different
        // one.
        setenv("MEDOC_STANDIN_HOME", home_.Path().c_str(), 1);
        standin::Store::Initialise(StorePath());
        standin::Store store(StorePath());
        store.AddFirm({kFirm, ""});
        store.AddFirm({kFirmWithBranch, kBranch});
        standin::RegisterMedocStandin();
        sign_ = std::make_unique<standin::ServingSign>(Home());
    }

    std::string Home() const { return home_.Path().string(); }
    std::string StorePath() const { return standin::StorePath(Home()); }
    void StopServing() { sign_.reset(); }

    // The application object with the firm without a branch selected.
    static Application OpenFirm() {
        Application application = Application::Create();
        EXPECT_TRUE(application.SelectFirm(kFirm, ""));
        return application;
    }

    static Document NewDocument(const Application& application, const std::string& form,
                                const std::string& externalId = "") {
        return application.OpenOrCreateByExDocID(form, "01.12.2024", externalId);
    }

    static automation::Variant Field(const RecordSet& recordSet, const std::string& name) {
        return recordSet.Fields().Item(name).Value();
    }
    static void SetField(const RecordSet& recordSet, const std::string& name, const automation::Argument& value) {
        recordSet.Fields().Item(name).SetValue(value);
    }

    // Walks the set from its first record to EOF.
    static int RecordCount(const RecordSet& recordSet) {
        int count = 0;
        // Leaves the set at Eof, so the position it had before the count is lost.
        for (recordSet.First(); !recordSet.Eof(); recordSet.Next()) ++count;
        return count;
    }

    // Only a UserError becomes text; another exception passes through and fails the test. A call
    // that succeeds gives "no error", which then shows up in the failed comparison.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const UserError& error) {
            return error.what();
        }
        return "no error";
    }

private:
    zvit::testing::TestFolder home_;
    // Declared after home_ and so destroyed before it: the sign is released while its folder still
    // exists.
    std::unique_ptr<standin::ServingSign> sign_;
};

}  // namespace zvit::medoc::testing

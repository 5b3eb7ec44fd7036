#pragma once

#include "medoc/declaration_transfer.h"
#include "standin_fixture.h"
#include "support/fake_user_interface.h"

#include <cstdlib>
#include <filesystem>

namespace zvit::medoc::testing {

inline const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

// Declarations made through the real script host against the stand-in
// that the test serves, for the firm without a branch.
class TransferTest : public StandinTest {
protected:
    TransferTest() {
        // The script host reads CDATE in the Ukrainian day-month-year order.
        setenv("LC_ALL", "uk_UA.UTF-8", 1);
        unsetenv("DISPLAY");
        std::filesystem::create_directory(tmp_.Path() / "tmp");
        connect_.EDRPOU = kFirm;
        connect_.FormPrefix = "J";
        connect_.Login_Medoc = "svitanok";
        connect_.Path_Medoc = "/nonexistent";  // the stand-in serves already
    }

    DeclarationRequest Request(DeclarationOptions options) const {
        DeclarationRequest request;
        request.options = options;
        request.year = "2024";
        request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
        request.edrpou = kFirm;
        request.formPrefix = "J";
        request.tempDir = tmp_.Dir() + "tmp";
        request.decimalSeparator = ',';
        request.shortDateFormat = "dd.MM.yyyy";
        return request;
    }

    TransferOutcome Transfer(LandRegister& plots, const DeclarationRequest& request) {
        return TransferDeclaration(plots, request, {connect_, ui_, kUkrainian});
    }

    zvit::testing::TestFolder tmp_;
    zvit::testing::FakeUserInterface ui_;
    TConnect connect_;
};

}  // namespace zvit::medoc::testing

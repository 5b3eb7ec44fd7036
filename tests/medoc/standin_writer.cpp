// Writes documents into the stand-in's store through the same calls the
// system makes, to show that processes writing at once lose nothing.
// Usage: standin_writer EDRPOU COUNT TAG
#include "medoc/medoc_objects.h"
#include "medoc/standin/register_standin.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace zvit::medoc;
    if (argc != 4) return 2;
    try {
        standin::RegisterMedocStandin();
        const Application application = Application::Create();
        if (!application.SelectFirm(argv[1], "")) return 1;
        const int count = std::stoi(argv[2]);
        const std::string tag = argv[3];
        for (int i = 0; i < count; ++i) {
            const Document document =
                application.OpenOrCreateByExDocID("J0103805", "01.12.2024", tag + "-" + std::to_string(i));
            const RecordSet table = document.DataSets(1);
            table.Edit();
            table.Fields().Item("TAB1_A1").SetValue(tag);
            table.Fields().Item("TAB1_A3").SetValue(i);
            table.Post();
            document.Save();
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

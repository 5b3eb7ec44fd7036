#include "scripthost/file_system_object.h"

#include "automation/server_object.h"
#include "automation/server_registry.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/regional_settings.h"

#include <algorithm>
#include <memory>

namespace zvit::scripthost {
namespace {

using automation::Arguments;
using automation::AutomationError;
using automation::Member;
using automation::Object;
using automation::Variant;

// Read on the first call and kept for the life of the process, so later conversions share one set
// of settings.
const platform::RegionalSettings& Regional() {
    static const platform::RegionalSettings regional = platform::ReadRegionalSettings();
    return regional;
}

// The scripts are written for Windows and name their files with
// backslashes; here the separator is the slash.
std::string LocalPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

class TextStream : public automation::ServerObject<TextStream> {
public:
    TextStream(std::unique_ptr<platform::HeldFile> file, TextEncoder encode)
        : file_(std::move(file)), encode_(std::move(encode)) {}

    static std::span<const Member<TextStream>> Members() {
        static const Member<TextStream> members[] = {
            {"WriteLine", 0, 1, &TextStream::WriteLine},
            {"Write", 1, 1, &TextStream::Write},
            {"Close", 0, 0, &TextStream::Close},
        };
        return members;
    }

private:
    Variant WriteLine(const Arguments& arguments) {
        // The line ending is added before encoding, so it passes through the encoder too; without
        // an argument the line is just CR LF.
        Put((arguments.Given(0) ? arguments[0].ToText(Regional()) : std::string()) + "\r\n");
        return {};
    }
    Variant Write(const Arguments& arguments) {
        Put(arguments[0].ToText(Regional()));
        return {};
    }
    Variant Close(const Arguments&) {
        file_->Close();
        return {};
    }
    void Put(const std::string& text) {
        if (!file_->Write(encode_(text))) throw AutomationError("Bad file mode");
    }

    std::unique_ptr<platform::HeldFile> file_;
    TextEncoder encode_;
};

// Windows Script Host's words for a text file it cannot make.
std::string CreationFailure(const std::string& path, bool overwrite) {
    switch (platform::KindOfPath(path)) {
        case platform::PathKind::Missing: return "Path not found: " + path;
        case platform::PathKind::RegularFile:
            return (overwrite ? "Permission denied: " : "File already exists: ") + path;
        default: return "Permission denied: " + path;
    }
}

class FileSystemObject : public automation::ServerObject<FileSystemObject> {
public:
    explicit FileSystemObject(TextEncoder encode) : encode_(std::move(encode)) {}

    static std::span<const Member<FileSystemObject>> Members() {
        static const Member<FileSystemObject> members[] = {
            {"CreateTextFile", 1, 3, &FileSystemObject::CreateTextFile},
        };
        return members;
    }

private:
    Variant CreateTextFile(const Arguments& arguments) {
        const std::string path = LocalPath(arguments[0].ToText(Regional()));
        const bool overwrite = arguments.Given(1) && arguments[1].ToBool(Regional());
        auto file = platform::HeldFile::Create(path, overwrite);
        if (!file) throw AutomationError(CreationFailure(path, overwrite));
        return Variant(Object(std::make_shared<TextStream>(std::move(file), encode_)));
    }

    TextEncoder encode_;
};

}  // namespace

void RegisterFileSystemObject(TextEncoder encode) {
    // The lambda keeps its own copy of the encoder, as it runs after this function has returned.
    automation::RegisterServer("Scripting.FileSystemObject",
                               [encode] { return Object(std::make_shared<FileSystemObject>(encode)); });
}

}  // namespace zvit::scripthost

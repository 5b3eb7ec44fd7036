#include "workbook/zip_archive.h"

#include "workbook/read_ahead.h"
#include "workbook/workbook_problem.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace zvit::workbook {
namespace {

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

[[noreturn]] void FailFor(int zipError) {
    Fail(zipError == ZIP_ER_NOPASSWD || zipError == ZIP_ER_WRONGPASSWD || zipError == ZIP_ER_ENCRNOTSUPP
             ? WorkbookProblem::Encrypted
             : WorkbookProblem::Damaged);
}

// Hands the bytes to the sink through the room it gives, as much as fits at a time.
void Pass(std::string_view bytes, PartSink& sink) {
    while (!bytes.empty()) {
        const std::span<char> room = sink.Room();
        const std::size_t count = std::min(room.size(), bytes.size());
        std::copy_n(bytes.data(), count, room.data());
        sink.Filled(count);
        bytes.remove_prefix(count);
    }
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes, std::size_t partSizeLimit) : partSizeLimit_(partSizeLimit) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) Fail(WorkbookProblem::Damaged);
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) {
        zip_source_free(source);
        zip_error_fini(&error);
        Fail(WorkbookProblem::Damaged);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::int64_t ZipArchive::Locate(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

bool ZipArchive::HasPart(const std::string& name) const { return Locate(name) >= 0; }

std::uint64_t ZipArchive::StatedSize(const std::string& name) const {
    const std::int64_t index = Locate(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return 0;
    }
    return stat.size;
}

std::uint64_t ZipArchive::StreamPart(const std::string& name, PartSink& sink) const {
    const std::int64_t index = Locate(name);
    if (index < 0) Fail(WorkbookProblem::Damaged);
    const auto entry = static_cast<zip_uint64_t>(index);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, entry, 0, &stat) != 0) Fail(WorkbookProblem::Damaged);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        Fail(WorkbookProblem::Encrypted);
    }
    // The stated size is checked first; the bytes themselves are counted
    // too, because the stated size may lie.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > partSizeLimit_) Fail(WorkbookProblem::Oversized);

    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive_, entry, 0));
    if (!file) FailFor(zip_error_code_zip(zip_get_error(archive_)));
    std::uint64_t total = 0;
    ReadAhead inflating([&file](std::span<char> room) { return zip_fread(file.get(), room.data(), room.size()); });
    for (;;) {
        const ReadAhead::Piece piece = inflating.Next();
        if (piece.count < 0) FailFor(zip_error_code_zip(zip_file_get_error(file.get())));
        if (piece.count == 0) break;
        total += static_cast<std::uint64_t>(piece.count);
        if (total > partSizeLimit_) Fail(WorkbookProblem::Oversized);
        Pass(std::string_view(piece.data, static_cast<std::size_t>(piece.count)), sink);
    }
    sink.Finish();
    return total;
}

}  // namespace zvit::workbook

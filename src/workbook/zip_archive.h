#pragma once

#include "workbook/part_sink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct zip;

namespace zvit::workbook {

// A zip archive read from memory, every part capped in its expanded size so
// that a crafted archive cannot fill the memory. Faults: Damaged,
// Encrypted, Oversized.
class ZipArchive {
public:
    // `bytes` must outlive the archive.
    ZipArchive(std::string_view bytes, std::size_t partSizeLimit);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool HasPart(const std::string& name) const;
    // The expanded size the archive states for a part (0 when it states none).
    std::uint64_t StatedSize(const std::string& name) const;
    // Expands a part into `sink`, then finishes it; returns the bytes expanded.
    std::uint64_t StreamPart(const std::string& name, PartSink& sink) const;

private:
    std::int64_t Locate(const std::string& name) const;

    zip* archive_ = nullptr;
    std::size_t partSizeLimit_;
};

}  // namespace zvit::workbook

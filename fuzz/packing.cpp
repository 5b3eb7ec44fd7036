#include "packing.h"

#include <zip.h>

#include <cstdint>
#include <stdexcept>

namespace zvit::fuzz {
namespace {

void AppendU16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void AppendU32(std::string& bytes, std::uint32_t value) {
    AppendU16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::string le;
    AppendU32(le, value);
    bytes.replace(at, 4, le);
}

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderFatEntries = 109;

std::uint32_t SectorsFor(std::size_t bytes, std::uint32_t unit) {
    return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
}

// The content padded to whole units.
std::string Padded(std::string_view content, std::uint32_t unit) {
    std::string padded(content);
    padded.resize(std::size_t{SectorsFor(content.size(), unit)} * unit, '\0');
    return padded;
}

// Links `count` entries from `first` into one chain of the table.
void Chain(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) table[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
}

std::string DirectoryEntry(std::u16string_view name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                           std::uint64_t size) {
    std::string entry(128, '\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
        entry[2 * i] = static_cast<char>(name[i] & 0xFF);
        entry[2 * i + 1] = static_cast<char>(name[i] >> 8);
    }
    entry[0x40] = static_cast<char>(name.empty() ? 0 : (name.size() + 1) * 2);
    entry[0x42] = static_cast<char>(type);
    entry[0x43] = 1;  // black
    PutU32(entry, 0x44, kNoStream);
    PutU32(entry, 0x48, kNoStream);
    PutU32(entry, 0x4C, child);
    PutU32(entry, 0x74, start);
    PutU32(entry, 0x78, static_cast<std::uint32_t>(size));
    return entry;
}

}  // namespace

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer != nullptr ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        throw std::runtime_error("cannot make a zip in memory");
    }
    zip_source_keep(buffer);  // its bytes are read after the archive is closed
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) zip_source_free(source);
        if (index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    std::string bytes;
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[4096];
        for (zip_int64_t count; (count = zip_source_read(buffer, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
        zip_source_close(buffer);
    } else {
        zip_discard(archive);
    }
    zip_source_free(buffer);
    return bytes;
}

std::string CompoundFileOf(std::u16string_view streamName, std::string_view stream) {
    const bool mini = stream.size() < kMiniStreamCutoff;
    const std::string content = Padded(stream, mini ? kMiniSectorSize : kSectorSize);
    const std::uint32_t miniFatSectors =
        mini ? SectorsFor(std::size_t{SectorsFor(content.size(), kMiniSectorSize)} * 4, kSectorSize) : 0;
    const std::uint32_t contentSectors = SectorsFor(content.size(), kSectorSize);
    // Sectors in order: the FAT, the directory, the mini FAT, the content.
    const std::uint32_t others = 1 + miniFatSectors + contentSectors;
    std::uint32_t fatSectors = 1;
    while (fatSectors * (kSectorSize / 4) < fatSectors + others) ++fatSectors;
    if (fatSectors > kHeaderFatEntries) throw std::length_error("a stream too long for a compound file without DIFAT");
    const std::uint32_t directory = fatSectors;
    const std::uint32_t miniFat = directory + 1;
    const std::uint32_t first = miniFat + miniFatSectors;

    std::vector<std::uint32_t> fat(std::size_t{fatSectors} * (kSectorSize / 4), kFree);
    for (std::uint32_t i = 0; i < fatSectors; ++i) fat[i] = kFatSector;
    Chain(fat, directory, 1);
    Chain(fat, miniFat, miniFatSectors);
    Chain(fat, first, contentSectors);

    std::string header;
    header += "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.append(16, '\0');  // class id
    AppendU16(header, 0x003E);
    AppendU16(header, 0x0003);
    AppendU16(header, 0xFFFE);
    AppendU16(header, 9);  // 512-byte sectors
    AppendU16(header, 6);  // 64-byte mini sectors
    header.append(10, '\0');
    AppendU32(header, fatSectors);
    AppendU32(header, directory);
    AppendU32(header, 0);  // transactions
    AppendU32(header, kMiniStreamCutoff);
    AppendU32(header, mini ? miniFat : kEndOfChain);
    AppendU32(header, miniFatSectors);
    AppendU32(header, kEndOfChain);  // no DIFAT sectors
    AppendU32(header, 0);
    for (std::size_t i = 0; i < kHeaderFatEntries; ++i)
        AppendU32(header, i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);

    std::string file = Padded(header, kSectorSize);
    for (const std::uint32_t entry : fat) AppendU32(file, entry);
    std::string entries = DirectoryEntry(u"Root Entry", 5, 1, mini ? first : kEndOfChain, mini ? content.size() : 0) +
                          DirectoryEntry(streamName, 2, kNoStream, mini ? 0 : first, stream.size());
    file += Padded(entries, kSectorSize);
    if (mini) {
        std::vector<std::uint32_t> miniFatEntries(std::size_t{miniFatSectors} * (kSectorSize / 4), kFree);
        Chain(miniFatEntries, 0, SectorsFor(content.size(), kMiniSectorSize));
        std::string table;
        for (const std::uint32_t entry : miniFatEntries) AppendU32(table, entry);
        file += table;
    }
    file += Padded(content, kSectorSize);
    return file;
}

}  // namespace zvit::fuzz

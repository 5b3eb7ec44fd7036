#include "workbook/compound_file.h"

#include "workbook/little_endian.h"
#include "workbook/unicode_text.h"
#include "workbook/workbook_problem.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace zvit::workbook {
namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kHeaderSize = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::uint8_t kStreamEntry = 2;

std::vector<std::uint32_t> TableEntries(std::string_view bytes) {
    std::vector<std::uint32_t> entries(bytes.size() / 4);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = U32(bytes, i * 4);
    return entries;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool IsCompoundFile(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

CompoundFile::CompoundFile(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.size() < kHeaderSize || !IsCompoundFile(bytes_)) Fail(WorkbookProblem::Damaged);
    const std::uint16_t sectorShift = U16(bytes_, 0x1E);
    const std::uint16_t miniShift = U16(bytes_, 0x20);
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6) Fail(WorkbookProblem::Damaged);
    sectorSize_ = 1u << sectorShift;
    miniSectorSize_ = 1u << miniShift;
    miniStreamCutoff_ = U32(bytes_, 0x38);
    ReadAllocationTable();
    ReadDirectory();
}

// A sector as far as the file holds it: the last one of a file may be cut short.
std::string_view CompoundFile::Sector(std::uint32_t index) const {
    const std::uint64_t offset = (static_cast<std::uint64_t>(index) + 1) * sectorSize_;
    if (offset >= bytes_.size()) Fail(WorkbookProblem::Damaged);
    return bytes_.substr(static_cast<std::size_t>(offset), sectorSize_);
}

// A sector of the allocation tables, which must be there whole.
std::string_view CompoundFile::WholeSector(std::uint32_t index) const {
    const std::string_view sector = Sector(index);
    if (sector.size() < sectorSize_) Fail(WorkbookProblem::Damaged);
    return sector;
}

// The sectors of a chain, in order, up to `size` bytes (the whole chain
// when size is kNoStream), each handed to `take`, the last one cut to the
// size; a chain that visits a sector twice, leaves the table or ends early
// means a damaged or truncated file. So a chain is never longer than the
// table, nor its data larger than the file or mini stream.
void CompoundFile::WalkChain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint64_t size,
                             bool mini, const std::function<void(std::string_view)>& take) const {
    const bool wholeChain = size == kNoStream;
    const std::uint32_t unit = mini ? miniSectorSize_ : sectorSize_;
    if (!wholeChain && size > bytes_.size()) Fail(WorkbookProblem::Damaged);
    std::vector<bool> visited(table.size(), false);
    std::uint64_t taken = 0;
    std::uint32_t sector = start;
    while (wholeChain ? sector != kEndOfChain : taken < size) {
        if (sector >= table.size() || visited[sector]) Fail(WorkbookProblem::Damaged);
        visited[sector] = true;
        const std::string_view piece =
            mini ? std::string_view(miniStream_)
                       .substr(std::min<std::size_t>(std::size_t{sector} * unit, miniStream_.size()), unit)
                 : Sector(sector);
        if (piece.size() < unit && (wholeChain || taken + piece.size() < size)) Fail(WorkbookProblem::Damaged);
        const std::string_view wanted = wholeChain ? piece : piece.substr(0, static_cast<std::size_t>(size - taken));
        take(wanted);
        taken += wanted.size();
        sector = table[sector];
    }
}

std::string CompoundFile::ReadChain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint64_t size,
                                    bool mini) const {
    std::string data;
    // Room for the whole stream at once spares copying a large one as it grows.
    if (size != kNoStream && size <= bytes_.size()) data.reserve(static_cast<std::size_t>(size));
    WalkChain(start, table, size, mini, [&](std::string_view piece) { data.append(piece); });
    return data;
}

void CompoundFile::ReadAllocationTable() {
    const std::uint32_t fatSectors = U32(bytes_, 0x2C);
    if (std::uint64_t{fatSectors} * sectorSize_ > bytes_.size()) Fail(WorkbookProblem::Damaged);
    std::vector<std::uint32_t> fatSectorIndexes;
    for (std::size_t i = 0; i < kHeaderFatEntries && fatSectorIndexes.size() < fatSectors; ++i) {
        fatSectorIndexes.push_back(U32(bytes_, 0x4C + i * 4));
    }
    // Further FAT sectors are listed in a chain of DIFAT sectors, each
    // ending with the index of the next.
    std::uint32_t difat = U32(bytes_, 0x44);
    for (std::uint32_t hops = 0; fatSectorIndexes.size() < fatSectors; ++hops) {
        if (hops > fatSectors) Fail(WorkbookProblem::Damaged);
        const std::string_view sector = WholeSector(difat);
        const std::size_t perSector = sectorSize_ / 4 - 1;
        for (std::size_t i = 0; i < perSector && fatSectorIndexes.size() < fatSectors; ++i) {
            fatSectorIndexes.push_back(U32(sector, i * 4));
        }
        difat = U32(sector, perSector * 4);
    }
    fat_.reserve(std::size_t{fatSectors} * sectorSize_ / 4);
    for (const std::uint32_t index : fatSectorIndexes) {
        const auto entries = TableEntries(WholeSector(index));
        fat_.insert(fat_.end(), entries.begin(), entries.end());
    }
}

void CompoundFile::ReadDirectory() {
    const std::string directory = ReadChain(U32(bytes_, 0x30), fat_, kNoStream, false);
    for (std::size_t at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
        const std::string_view raw = std::string_view(directory).substr(at, kEntrySize);
        Entry entry;
        const std::size_t nameBytes = std::min<std::size_t>(U16(raw, 0x40), 64);
        AppendUtf16Le(entry.name, raw.substr(0, nameBytes >= 2 ? nameBytes - 2 : 0));
        entry.type = static_cast<std::uint8_t>(raw[0x42]);
        entry.left = U32(raw, 0x44);
        entry.right = U32(raw, 0x48);
        entry.child = U32(raw, 0x4C);
        entry.start = U32(raw, 0x74);
        // Version 3 files (512-byte sectors) may leave garbage in the high half.
        entry.size = U32(raw, 0x78) | (sectorSize_ == 512 ? 0 : std::uint64_t{U32(raw, 0x7C)} << 32);
        entries_.push_back(std::move(entry));
    }
    if (entries_.empty()) Fail(WorkbookProblem::Damaged);
    const std::string miniFatBytes =
        U32(bytes_, 0x3C) == kEndOfChain ? std::string() : ReadChain(U32(bytes_, 0x3C), fat_, kNoStream, false);
    miniFat_ = TableEntries(miniFatBytes);
    const Entry& root = entries_[0];
    if (root.start != kEndOfChain && root.size > 0) miniStream_ = ReadChain(root.start, fat_, root.size, false);
}

// The directory is a tree of siblings under the root's child.
std::optional<std::size_t> CompoundFile::FindTopLevel(std::string_view name) const {
    std::vector<std::uint32_t> pending = {entries_[0].child};
    std::size_t visited = 0;
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoStream) continue;
        if (index >= entries_.size() || ++visited > entries_.size()) Fail(WorkbookProblem::Damaged);
        const Entry& entry = entries_[index];
        if (SameNameIgnoringCase(entry.name, name)) return index;
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return std::nullopt;
}

bool CompoundFile::HasStream(std::string_view name) const { return FindTopLevel(name).has_value(); }

std::string_view CompoundFile::ReadStream(std::string_view name, std::string& storage) const {
    const auto index = FindTopLevel(name);
    if (!index || entries_[*index].type != kStreamEntry) Fail(WorkbookProblem::Damaged);
    const Entry& entry = entries_[*index];
    if (entry.size > bytes_.size()) Fail(WorkbookProblem::Damaged);  // a stream cannot be larger than its file
    const bool mini = entry.size < miniStreamCutoff_;
    // The sectors of a stream mostly follow one another: while they do, the
    // stream is read where it lies; at the first gap what came so far is
    // copied and the rest put together after it.
    const char* first = nullptr;
    std::size_t inPlace = 0;
    bool gathering = false;
    WalkChain(entry.start, mini ? miniFat_ : fat_, entry.size, mini, [&](std::string_view piece) {
        if (!gathering && (first == nullptr || piece.data() == first + inPlace)) {
            if (first == nullptr) first = piece.data();
            inPlace += piece.size();
            return;
        }
        if (!gathering) {
            storage.reserve(static_cast<std::size_t>(entry.size));
            storage.assign(first, inPlace);
            gathering = true;
        }
        storage.append(piece);
    });
    if (gathering) return storage;
    return first == nullptr ? std::string_view() : std::string_view(first, inPlace);
}

}  // namespace zvit::workbook

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit::workbook {

// True when the bytes start with the signature of a compound file.
bool IsCompoundFile(std::string_view bytes);

// The streams at the top of a compound file (OLE2, the container of .xls
// workbooks and of password-protected Office files), read from memory.
// Faults: Damaged.
class CompoundFile {
public:
    explicit CompoundFile(std::string_view bytes);  // `bytes` must outlive it

    bool HasStream(std::string_view name) const;
    // The bytes of a stream: where they lie (in the file's bytes or its
    // mini stream) when its sectors follow one another, else put together
    // in `storage`.
    std::string_view ReadStream(std::string_view name, std::string& storage) const;

private:
    struct Entry {
        std::string name;  // UTF-8
        std::uint8_t type;
        std::uint32_t left;
        std::uint32_t right;
        std::uint32_t child;
        std::uint32_t start;
        std::uint64_t size;
    };

    std::string_view Sector(std::uint32_t index) const;
    std::string_view WholeSector(std::uint32_t index) const;
    void WalkChain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint64_t size, bool mini,
                   const std::function<void(std::string_view)>& take) const;
    std::string ReadChain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint64_t size,
                          bool mini) const;
    void ReadAllocationTable();
    void ReadDirectory();
    std::optional<std::size_t> FindTopLevel(std::string_view name) const;

    std::string_view bytes_;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t miniSectorSize_ = 64;
    std::uint32_t miniStreamCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;
    std::string miniStream_;
};

}  // namespace zvit::workbook

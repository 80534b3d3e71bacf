#include "on_disk_structure.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace zestawak::database {

namespace {

// Page 0: the page type at byte 0 (1, a header page), hdr_ods_version (16 bits, little-endian)
// at byte 18 with the Firebird flag 0x8000 beside the major number, hdr_ods_minor at byte 64.
constexpr std::size_t kHeaderBytes = 66;
constexpr std::size_t kPageTypeAt = 0;
constexpr unsigned char kHeaderPageType = 1;
constexpr std::size_t kMajorAt = 18;
constexpr std::size_t kMinorAt = 64;
constexpr std::uint16_t kFirebirdFlag = 0x8000;

std::uint16_t littleEndian16(const std::array<char, kHeaderBytes>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

} // namespace

std::string OnDiskStructure::text() const {
    return std::to_string(major) + "." + std::to_string(minor);
}

std::optional<OnDiskStructure> readOnDiskStructure(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, kHeaderBytes> bytes{};
    if (!file.read(bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    const std::uint16_t version = littleEndian16(bytes, kMajorAt);
    if (static_cast<unsigned char>(bytes[kPageTypeAt]) != kHeaderPageType ||
        (version & kFirebirdFlag) == 0) {
        return std::nullopt;
    }
    return OnDiskStructure{version & ~kFirebirdFlag, littleEndian16(bytes, kMinorAt)};
}

} // namespace zestawak::database

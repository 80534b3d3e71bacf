#pragma once

#include <optional>
#include <string>

namespace zestawak::database {

// The on-disk structure version of a Firebird database file (ODS), as its header page gives it.
struct OnDiskStructure {
    int major = 0;
    int minor = 0;
    friend bool operator==(const OnDiskStructure&, const OnDiskStructure&) = default;
    friend bool operator<(const OnDiskStructure& a, const OnDiskStructure& b) {
        return a.major != b.major ? a.major < b.major : a.minor < b.minor;
    }
    std::string text() const; // "12.0"
};

// The one version the bundled engine (Firebird 3) opens: it refuses even 12.1.
inline constexpr OnDiskStructure kEngineOnDiskStructure{12, 0};

// Read from the file's header page (page 0) without attaching, so without touching the file:
// none when the file cannot be opened for reading or its first bytes are not a Firebird header
// page.
std::optional<OnDiskStructure> readOnDiskStructure(const std::string& path);

} // namespace zestawak::database

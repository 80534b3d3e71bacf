#pragma once

#include <filesystem>
#include <string_view>

namespace zestawak::test {

// A fresh directory under the system's temporary folder, unique to this process and call,
// removed with everything in it on destruction.
class TempDirectory {
public:
    explicit TempDirectory(std::string_view prefix = "zestawak");
    ~TempDirectory();
    TempDirectory(TempDirectory&& other) noexcept;
    TempDirectory& operator=(TempDirectory&&) = delete;
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zestawak::test

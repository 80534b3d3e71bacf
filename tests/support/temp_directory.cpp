/*
 * Creates a uniquely named folder under the system's temporary folder and removes it with its
 * contents on destruction. An empty path_ means that the object owns nothing.
 */
#include "temp_directory.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zestawak::test {

#ifdef _WIN32
// No mkdtemp: a random name, taken only when the folder did not exist yet.
TempDirectory::TempDirectory(std::string_view prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(random()));
        // Returns false when the folder already exists, which leads to another random number;
        // other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder " + std::string(prefix));
}
#else
TempDirectory::TempDirectory(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp() replaces the six X in place, so pattern then holds the name of the created folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
}
#endif

TempDirectory::TempDirectory(TempDirectory&& other) noexcept : path_(std::move(other.path_)) {
    // Without this, the moved-from object could still delete the folder.
    other.path_.clear();
}

TempDirectory::~TempDirectory() {
    if (!path_.empty()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace zestawak::test

/*
 * Reads existing keys and raw values under HKEY_CURRENT_USER through the wide-character registry
 * API. openKey returns an object that owns the HKEY, and the typed readers of the base class get
 * their bytes from its value(). A registry error does not throw here: a key that cannot be opened
 * gives null, a value that cannot be read gives nullopt.
 */
#include "windows_registry.h"

#ifdef _WIN32

#include <windows.h>

namespace zestawak::settings {

namespace {

const wchar_t* wide(const std::u16string& text) {
    // The cast holds only where wchar_t has 16 bits, as on Windows; the result points into text
    // and lives no longer than it.
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

class WindowsRegistryKey : public RegistryKey {
public:
    explicit WindowsRegistryKey(HKEY key) : key_(key) {}
    ~WindowsRegistryKey() override { RegCloseKey(key_); }
    WindowsRegistryKey(const WindowsRegistryKey&) = delete;
    WindowsRegistryKey& operator=(const WindowsRegistryKey&) = delete;

protected:
    std::optional<RegistryValue> value(const std::u16string& name) const override {
        // The value may grow between asking its size and reading it.
        for (int attempt = 0; attempt < 4; ++attempt) {
            DWORD type = 0;
            DWORD size = 0;
            if (RegQueryValueExW(key_, wide(name), nullptr, &type, nullptr, &size) !=
                ERROR_SUCCESS) {
                return std::nullopt;
            }
            RegistryValue value{static_cast<std::uint32_t>(type), std::vector<std::uint8_t>(size)};
            const LONG result =
                RegQueryValueExW(key_, wide(name), nullptr, &type, value.data.data(), &size);
            // Grown since its size was asked: start again with the new size. After four such
            // rounds the value counts as absent.
            if (result == ERROR_MORE_DATA) {
                continue;
            }
            if (result != ERROR_SUCCESS) {
                return std::nullopt;
            }
            value.type = static_cast<std::uint32_t>(type);
            // It may also have shrunk; size now holds the bytes really read.
            value.data.resize(size);
            return value;
        }
        return std::nullopt;
    }

private:
    HKEY key_;
};

} // namespace

std::unique_ptr<RegistryKey> WindowsRegistry::openKey(const std::u16string& path) const {
    const std::u16string fullPath = under_.empty() ? path : under_ + u"\\" + path;
    HKEY key = nullptr;
    // Asked with full access: a key that the user may only read counts as absent.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(fullPath), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<WindowsRegistryKey>(key);
}

} // namespace zestawak::settings

#endif

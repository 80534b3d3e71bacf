// Writes registry values with exact bytes, which `reg add` cannot: strings without their
// terminating zero, odd sizes, size 0. Arguments in fours, each value under HKEY_CURRENT_USER:
//   registry_value_writer KEY NAME TYPE HEX [KEY NAME TYPE HEX]...
// TYPE is the registry type's number (1 REG_SZ, 3 REG_BINARY, 4 REG_DWORD); HEX the bytes, "-"
// for none.
// shellapi.h needs what windows.h declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> bytesOf(const std::wstring& hex) {
    std::vector<BYTE> bytes;
    if (hex == L"-") {
        return bytes;
    }
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

bool write(const wchar_t* path, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG result =
        RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

} // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!args || count < 5 || (count - 1) % 4 != 0) {
        std::fputs("usage: registry_value_writer KEY NAME TYPE HEX...\n", stderr);
        return 2;
    }
    for (int i = 1; i + 3 < count; i += 4) {
        const auto type = static_cast<DWORD>(std::stoul(args.get()[i + 2]));
        if (!write(args.get()[i], args.get()[i + 1], type, bytesOf(args.get()[i + 3]))) {
            std::fprintf(stderr, "registry_value_writer: value %d not written\n", (i + 3) / 4);
            return 1;
        }
    }
    return 0;
}

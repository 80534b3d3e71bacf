// Windows: fbclient.dll is loaded when the first database call needs it, so that a machine
// without it (or with a client too old for the interface used here) gets a message that says
// what to copy where, instead of a program that cannot start.
#include "client_library.h"
#include "client_version.h"
#include "database_error.h"
#include "messages.h"

#include <firebird/Interface.h>
#include <string>
#include <windows.h>

namespace zestawak::database {

namespace {

constexpr const wchar_t* kClientFile = L"fbclient.dll";
std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length, nullptr, nullptr);
    return result;
}

std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring modulePath(HMODULE module) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

[[noreturn]] void fail(const std::string& what, const std::wstring& folder) {
    throw DatabaseError(clientLibraryMessage(what, utf8(folder)));
}

HMODULE loadClientLibrary(const std::wstring& folder) {
    // Beside the program first (where the zip and the installer put it); what it imports is
    // looked up in its own folder and the system folders only, never in the current folder.
    const std::wstring beside = folder + kClientFile;
    if (HMODULE module =
            LoadLibraryExW(beside.c_str(), nullptr,
                           LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {
        return module;
    }
    const DWORD besideError = GetLastError();
    if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // It is there but cannot be used: say so rather than take another one from elsewhere.
        fail(besideError == ERROR_BAD_EXE_FORMAT
                 ? clientNot64BitMessage(utf8(beside))
                 : clientUnloadableMessage(utf8(beside), besideError),
             folder);
    }
    // Then the system folders (a Firebird installation may have put one there); not PATH, not
    // the current folder, which anybody may fill.
    if (HMODULE module = LoadLibraryExW(kClientFile, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {
        return module;
    }
    fail(kClientMissingMessage, folder);
}

[[noreturn]] void failTooOld(HMODULE client, const std::wstring& folder) {
    fail(clientTooOldMessage(utf8(modulePath(client))), folder);
}

Firebird::IMaster* loadMaster() {
    const std::wstring folder = programFolder();
    HMODULE client = loadClientLibrary(folder);
    // Present from Firebird 3 on; older clients (2.5 and before) only have the isc_* calls.
    using GetMasterInterface = Firebird::IMaster*(ISC_EXPORT*)();
    const auto getMaster = reinterpret_cast<GetMasterInterface>(
        reinterpret_cast<void*>(GetProcAddress(client, "fb_get_master_interface")));
    if (getMaster == nullptr) {
        failTooOld(client, folder);
    }
    // A library that has the function but gives no interface cannot serve either.
    Firebird::IMaster* const instance = getMaster();
    if (instance == nullptr) {
        failTooOld(client, folder);
    }
    return instance;
}

} // namespace

Firebird::IMaster* master() {
    // A failed load is tried again at the next call: the referee may copy the file meanwhile.
    static Firebird::IMaster* const instance = loadMaster();
    return instance;
}

std::string clientLibraryPath() {
    master();
    const HMODULE client = GetModuleHandleW(kClientFile);
    return client == nullptr ? std::string() : utf8(modulePath(client));
}

void limitLibrarySearch() {
    // Windows 8 and later, and Windows 7 with KB2533623; where it is missing nothing changes.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace zestawak::database

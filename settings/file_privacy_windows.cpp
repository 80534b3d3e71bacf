#include "file_privacy_windows.h"

#include "registry.h"

#ifdef _WIN32

#include <aclapi.h>
#include <io.h>
#include <knownfolders.h>
#include <memory>
#include <sddl.h>
#include <shlobj.h>
#include <vector>
#include <windows.h>

namespace zestawak::settings {

namespace {

// Rights that show what the file holds; reading its attributes or its access list does not.
// Changing the access list or the owner counts too: whoever may do that can grant themselves
// the rest.
constexpr ACCESS_MASK kReadsContents =
    FILE_READ_DATA | GENERIC_READ | GENERIC_ALL | WRITE_DAC | WRITE_OWNER;

bool isWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) {
    return IsWellKnownSid(sid, type) != FALSE;
}

// May the account read the file without being its owner, the system, or an administrator?
bool isOther(PSID sid, PSID owner) {
    return !EqualSid(sid, owner) && !isWellKnown(sid, WinLocalSystemSid) &&
           !isWellKnown(sid, WinBuiltinAdministratorsSid) &&
           !isWellKnown(sid, WinCreatorOwnerRightsSid);
}

struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// Whether sid is the account of this process's token.
bool isCurrentUser(PSID sid) {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == FALSE) {
        return false;
    }
    const std::unique_ptr<void, HandleCloser> closeToken(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || GetTokenInformation(token, TokenUser, buffer.data(), size, &size) == FALSE) {
        return false;
    }
    return EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, sid) != FALSE;
}

bool onlyOwnerMayRead(PACL acl, PSID owner) {
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* entry = nullptr;
        if (GetAce(acl, i, &entry) == FALSE) {
            return false;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if ((header->AceFlags & INHERIT_ONLY_ACE) != 0) {
            continue; // for what is created inside, not for this file
        }
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            // A denial takes nothing away from what counts here; any other kind of grant
            // (object or callback entries) is not understood, so it counts against privacy.
            if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
                continue;
            }
            return false;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & kReadsContents) != 0 &&
            isOther(reinterpret_cast<PSID>(&allowed->SidStart), owner)) {
            return false;
        }
    }
    return true;
}

} // namespace

FilePrivacy filePrivacy(int fileDescriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                        &acl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return {};
    }
    const std::unique_ptr<void, LocalFreeDeleter> freeDescriptor(descriptor);
    if (owner == nullptr) {
        return {};
    }
    // No access list: everybody has every right.
    return FilePrivacy{acl != nullptr && onlyOwnerMayRead(acl, owner), isCurrentUser(owner)};
}

std::string roamingApplicationData() {
    PWSTR path = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path) != S_OK) {
        CoTaskMemFree(path);
        return {};
    }
    std::wstring wide(path);
    CoTaskMemFree(path);
    for (wchar_t& c : wide) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    return toUtf8(std::u16string(wide.begin(), wide.end()));
}

} // namespace zestawak::settings

#endif

// The alias file's privacy rule on real access lists, set with SetSecurityInfo. Wine (8.0, here)
// keeps no such list: it makes the list from the file's Unix permissions again, so there the
// case is skipped; on Windows it runs.
#include "settings/file_privacy_windows.h"

#include <windows.h>
// clang-format off
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
// clang-format on

#include <cwchar>
#include <gtest/gtest.h>
#include <string>

namespace zestawak::settings {
namespace {

// A file in the temporary folder whose access list is exactly `sddl`'s.
class FileWithAccessList {
public:
    explicit FileWithAccessList(const wchar_t* sddl) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        wchar_t name[MAX_PATH];
        GetTempFileNameW(folder, L"zpr", 0, name);
        path_ = name;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                                 nullptr) == FALSE) {
            return;
        }
        BOOL present = FALSE;
        BOOL defaulted = FALSE;
        PACL acl = nullptr;
        GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
        set_ =
            SetNamedSecurityInfoW(path_.data(), SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
        // Kept when reading it back gives the same entries.
        PSECURITY_DESCRIPTOR readBack = nullptr;
        if (set_ &&
            GetNamedSecurityInfoW(path_.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, nullptr, nullptr, &readBack) == ERROR_SUCCESS) {
            LPWSTR text = nullptr;
            ConvertSecurityDescriptorToStringSecurityDescriptorW(
                readBack, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr);
            kept_ = text != nullptr && std::wstring(text) == sddl;
            LocalFree(text);
            LocalFree(readBack);
        }
        LocalFree(descriptor);
    }
    ~FileWithAccessList() {
        SetNamedSecurityInfoW(path_.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr); // no list: anyone may delete it
        DeleteFileW(path_.c_str());
    }
    FileWithAccessList(const FileWithAccessList&) = delete;
    FileWithAccessList& operator=(const FileWithAccessList&) = delete;

    bool kept() const { return kept_; }
    FilePrivacy privacy() const {
        const int descriptor = _wopen(path_.c_str(), _O_RDONLY);
        const FilePrivacy privacy = filePrivacy(descriptor);
        _close(descriptor);
        return privacy;
    }

private:
    std::wstring path_;
    bool set_ = false;
    bool kept_ = false;
};

TEST(FilePrivacyTest, GrantsThatLetOthersReadOrTakeTheFileMakeItNotPrivate) {
    struct Case {
        const wchar_t* sddl;
        bool onlyOwnerMayRead;
    };
    // OW: the owner's rights, SY: SYSTEM, BA: Administrators, WD: Everyone, BU: Users.
    const Case cases[] = {
        {L"D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;FA;;;BA)", true},
        {L"D:P(A;;FA;;;OW)(A;;FW;;;WD)", true}, // writing alone shows nothing
        {L"D:P(A;;FA;;;OW)(A;;FR;;;WD)", false},
        {L"D:P(A;;FA;;;OW)(A;;WD;;;WD)", false}, // may change the access list
        {L"D:P(A;;FA;;;OW)(A;;WO;;;BU)", false}, // may take the file over
    };
    int checked = 0;
    for (const Case& c : cases) {
        const FileWithAccessList file(c.sddl);
        if (!file.kept()) {
            continue;
        }
        ++checked;
        EXPECT_EQ(file.privacy().onlyOwnerMayRead, c.onlyOwnerMayRead)
            << std::string(c.sddl, c.sddl + std::wcslen(c.sddl));
    }
    if (checked == 0) {
        GTEST_SKIP() << "this system keeps no access list set on a file";
    }
}

TEST(FilePrivacyTest, AFileTheUserMadeIsTheUsers) {
    const FileWithAccessList file(L"D:P(A;;FA;;;OW)");
    EXPECT_TRUE(file.privacy().ownedByUser);
}

} // namespace
} // namespace zestawak::settings

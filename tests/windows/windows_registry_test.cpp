// The settings as the Windows registry gives them, over the cases that write_registry_cases.sh
// wrote with Wine's own tools.
#include "settings/settings_loader.h"
#include "settings/windows_registry.h"

#include <gtest/gtest.h>
#include <string>

namespace zestawak::settings {
namespace {

// One registry layout and the settings expected from it. The name serves twice, as the key under
// Software\ZestawakTests and as the test's name suffix, so it must be unique and hold only ASCII
// letters, digits and underscores.
struct Case {
    const char16_t* name;
    std::string alias;
    double byeBigPoints;
    std::int32_t byeSmallPoints;
};

// GoogleTest prints a failing parameter through this; without it the report would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << toUtf8(c.name);
}

class WindowsRegistrySettings : public testing::TestWithParam<Case> {};

TEST_P(WindowsRegistrySettings, ReadAsTheManagerWroteThem) {
    const Case& c = GetParam();
    const Settings settings =
        LoadSettings(WindowsRegistry(std::u16string(u"Software\\ZestawakTests\\") + c.name));
    EXPECT_EQ(settings.databaseAlias, c.alias);
    // Exact comparison works because 0.5, 1.0 and -2.5 have exact binary forms.
    EXPECT_EQ(settings.byeCredit.bigPoints, c.byeBigPoints);
    EXPECT_EQ(settings.byeCredit.smallPoints, c.byeSmallPoints);
}

// The no_keys row gives the defaults: SCRABBLE, 0.5 and 300. Against them, big_dword keeps its
// alias TURNIEJ but has 0.5 and 300, while small_text keeps 1.0 and has the default only in the
// last value. A missing alias does not stop the reading: alias_missing still yields 1.0 and 250.
INSTANTIATE_TEST_SUITE_P(
    WrittenByReg, WindowsRegistrySettings,
    testing::Values(
        Case{u"no_keys", "SCRABBLE", 0.5, 300}, Case{u"alias_missing", "SCRABBLE", 1.0, 250},
        // A failed read ends the reading: what follows keeps its default.
        Case{u"alias_dword", "SCRABBLE", 0.5, 300}, Case{u"big_dword", "TURNIEJ", 0.5, 300},
        Case{u"big_four", "TURNIEJ", 0.5, 300}, Case{u"big_ten", "TURNIEJ", 0.5, 300},
        Case{u"big_empty", "Z", 0.5, 300}, Case{u"small_text", "SCRABBLE", 1.0, 300},
        Case{u"small_qword", "SCRABBLE", 0.5, 300}, Case{u"small_all_ones", "SCRABBLE", 0.5, -1},
        Case{u"big_minus", "SCRABBLE", -2.5, 300}, Case{u"polish", "Turniej Łódź–Żółw", 0.5, 300},
        Case{u"expandable", "%USERPROFILE%\\turniej", 0.5, 300}, Case{u"empty", "", 0.5, 300},
        Case{u"lower_case_name", "NAZWA", 0.5, 300}, Case{u"lower_case_key", "KLUCZ", 0.5, 300},
        Case{u"unterminated", "AB", 0.5, 300}, Case{u"odd_size", "a", 0.5, 300},
        Case{u"size_zero", "", 0.5, 300}, Case{u"inner_zero", "ab", 0.5, 300}),
    [](const testing::TestParamInfo<Case>& param) { return toUtf8(param.param.name); });

TEST(WindowsRegistry, OpensOnlyExistingKeys) {
    const WindowsRegistry registry(u"Software\\ZestawakTests");
    // The key must exist beforehand, as this test writes none.
    EXPECT_NE(registry.openKey(u"polish\\Software\\Literion\\Baza Danych"), nullptr);
    EXPECT_EQ(registry.openKey(u"nowhere\\Software\\Literion\\Baza Danych"), nullptr);
    // Opening never creates: the key is still missing afterwards.
    EXPECT_EQ(registry.openKey(u"nowhere\\Software\\Literion\\Baza Danych"), nullptr);
}

} // namespace
} // namespace zestawak::settings

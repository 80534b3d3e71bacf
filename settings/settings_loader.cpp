#include "settings_loader.h"

#ifdef _WIN32
#include "windows_registry.h"
#endif

namespace zestawak::settings {

namespace {

const std::u16string kDatabaseKey = u"Software\\Literion\\Baza Danych";
const std::u16string kAliasValue = u"Alias";
const std::u16string kOptionsKey = u"Software\\Literion\\Ustawienia";
const std::u16string kByeBigPointsValue = u"LiczbaDużychPktZaBYE";
const std::u16string kByeSmallPointsValue = u"LiczbaMałychPktZaBYE";

} // namespace

Settings LoadSettings(const Registry& registry) {
    Settings settings;
    try {
        if (const auto key = registry.openKey(kDatabaseKey); key && key->valueExists(kAliasValue)) {
            settings.databaseAlias = toUtf8(key->readString(kAliasValue));
        }
        if (const auto key = registry.openKey(kOptionsKey)) {
            if (key->valueExists(kByeBigPointsValue)) {
                settings.byeCredit.bigPoints = key->readDouble(kByeBigPointsValue);
            }
            if (key->valueExists(kByeSmallPointsValue)) {
                settings.byeCredit.smallPoints = key->readInteger(kByeSmallPointsValue);
            }
        }
    } catch (const std::exception&) {
        // A value of the wrong type or size ends the reading: what was read before it stays,
        // the rest keep their defaults, and nothing is reported.
    }
    return settings;
}

#ifdef _WIN32
Settings LoadSettings() {
    return LoadSettings(WindowsRegistry{});
}
#endif

} // namespace zestawak::settings

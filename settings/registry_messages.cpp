/*
 * Builds the Polish sentences that RegistryReadError carries, each naming the value and asking the
 * user to set it again in the tournament program.
 */
#include "registry_messages.h"

namespace zestawak::settings {

std::string registryValueMissingMessage(const std::string& name) {
    return "W ustawieniach programu turniejowego nie ma wartości „" + name +
           "”. Proszę ją zapisać, ustawiając tę opcję w programie turniejowym.";
}

std::string registryValueKindMessage(const std::string& name, RegistryValueKind kind) {
    // Each phrase completes "nie jest …", so it has to stay in the instrumental case. A kind added
    // to the enum without a case here would leave a gap in the sentence.
    const char* expected = "";
    switch (kind) {
    case RegistryValueKind::Text:
        expected = "tekstem (REG_SZ)";
        break;
    case RegistryValueKind::Double:
        expected = "liczbą zapisaną w 8 bajtach (REG_BINARY)";
        break;
    case RegistryValueKind::Integer:
        expected = "liczbą 32-bitową (REG_DWORD)";
        break;
    }
    return "Wartość „" + name + "” w ustawieniach programu turniejowego nie jest " + expected +
           ", więc nie da się jej odczytać. Proszę ustawić tę opcję na nowo w programie "
           "turniejowym.";
}

} // namespace zestawak::settings

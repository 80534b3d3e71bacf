#include "messages.h"

namespace zestawak::cli {

QString roundContextMessage(const QString& tournament, bool hasRound,
                            std::optional<std::int32_t> roundNumber) {
    const QString name = tournament.isEmpty() ? QStringLiteral("?") : tournament;
    if (!hasRound) {
        return QStringLiteral("Turniej „%1”, bez rund:").arg(name);
    }
    if (!roundNumber) {
        return QStringLiteral("Turniej „%1”, ostatnia runda:").arg(name);
    }
    return QStringLiteral("Turniej „%1”, runda %2:").arg(name).arg(*roundNumber);
}

QString noTournamentAtMessage(const QString& position) {
    return QStringLiteral("nie ma turnieju na pozycji %1 (wypisze je 'zestawak-cli turnieje')")
        .arg(position);
}

QString sharedPrefixMessage(const QString& selector) {
    return QStringLiteral("'%1' to początek nazwy kilku turniejów; podaj dłuższy albo pozycję:")
        .arg(selector);
}

QString sharedNameMessage(const QString& selector) {
    return QStringLiteral("kilka turniejów nazywa się '%1'; podaj pozycję:").arg(selector);
}

QString noSuchTournamentInNoneMessage(const QString& selector) {
    return QStringLiteral("nie ma turnieju '%1': w bazie danych nie ma turniejów").arg(selector);
}

QString noSuchTournamentMessage(const QString& selector) {
    return QStringLiteral("nie ma turnieju '%1'; turnieje w bazie danych:").arg(selector);
}

QString defaultsSourceMessage(const QString& registryFile) {
    return QStringLiteral("Źródło ustawień: wartości domyślne (nie ma pliku rejestru %1)")
        .arg(registryFile);
}

QString registryFileSourceMessage(const QString& registryFile) {
    return QStringLiteral("Źródło ustawień: plik rejestru %1").arg(registryFile);
}

QString noRegistryFileNoticeMessage(const QString& registryFile) {
    return QStringLiteral(
               "uwaga: nie ma pliku rejestru %1, więc obowiązują ustawienia domyślne (alias "
               "SCRABBLE, za pauzę 0,5 dużego i 300 małych punktów). Jeśli program turniejowy "
               "działa w innym WINEPREFIX, proszę go ustawić albo podać --registry PLIK.")
        .arg(registryFile);
}

} // namespace zestawak::cli

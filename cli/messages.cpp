/*
 * Builds the Polish wording of the command line's messages from values the callers supply. Each
 * function only returns text; printing it, and choosing when, is left to the caller. Some phrases
 * are built from others here, such as the suggestion of a close name, so a change to one shows in
 * several messages. Whether a value gets its quotation marks here or must bring them along differs
 * from function to function.
 */
#include "messages.h"

namespace zestawak::cli {

// Heads the lines about one round, hence the closing colon. With "Open", true and 4 it gives
// "Turniej „Open”, runda 4:"; without a number it speaks of the last round.
QString roundContextMessage(const QString& tournament, bool hasRound,
                            std::optional<std::int32_t> roundNumber) {
    // An empty name becomes a question mark, so the quotation marks are not left empty.
    const QString name = tournament.isEmpty() ? QStringLiteral("?") : tournament;
    // Tested before the number, so a number passed along with hasRound false is ignored.
    if (!hasRound) {
        return QStringLiteral("Turniej „%1”, bez rund:").arg(name);
    }
    if (!roundNumber) {
        return QStringLiteral("Turniej „%1”, ostatnia runda:").arg(name);
    }
    return QStringLiteral("Turniej „%1”, runda %2:").arg(name).arg(*roundNumber);
}

namespace {

// For the shared phrases below, which insert their argument as given and add no quotation marks.
QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// An empty `close` means no suggestion. Otherwise "rozstw" with "rozstaw" gives "nieznane
// polecenie 'rozstw'; czy chodziło o 'rozstaw'?". The name is quoted by the template, the
// suggestion by quoted().
QString unknownCommandMessage(const QString& name, const QString& close) {
    return QStringLiteral("nieznane polecenie '%1'").arg(name) +
           (close.isEmpty() ? QString() : didYouMeanPhrase(quoted(close)));
}

// Passes an empty second argument, so this message makes no suggestion.
QString unknownFirstOptionMessage(const QString& name) {
    return unknownOptionMessage(quoted(name), QString());
}

QString unexpectedHelpArgumentMessage(const QString& argument) {
    return unexpectedArgumentMessage(quoted(argument));
}

// Starts with a semicolon because it is appended to a finished message and does not stand alone.
QString didYouMeanPhrase(const QString& close) {
    return QStringLiteral("; czy chodziło o %1?").arg(close);
}

// The option is joined on with +, not put in by arg(), so a percent sign in it is not read as a
// place marker. An empty `close` leaves the suggestion out.
QString unknownOptionMessage(const QString& option, const QString& close) {
    return QStringLiteral("nieznana opcja ") + option +
           (close.isEmpty() ? QString() : didYouMeanPhrase(close));
}

// One arg() call with both values replaces them in a single pass, so a "%2" inside the first is
// kept as text.
QString otherCommandsOptionMessage(const QString& command, const QString& option) {
    return QStringLiteral("%1 nie przyjmuje opcji %2 (to opcja innego polecenia)")
        .arg(command, option);
}

QString flagWithValueMessage(const QString& option) {
    return QStringLiteral("opcja %1 nie przyjmuje wartości").arg(option);
}

QString valueMissingMessage(const QString& option, const QString& valueName) {
    return QStringLiteral("opcja %1 wymaga wartości (%2)").arg(option, valueName);
}

QString numberExpectedMessage(const QString& option, const QString& valueName,
                              const QString& value) {
    return QStringLiteral("opcja '%1' przyjmuje liczbę (%2), nie %3").arg(option, valueName, value);
}

QString optionTwiceMessage(const QString& option) {
    return QStringLiteral("opcja %1 podana więcej niż raz").arg(option);
}

// Takes the two options in the order they were given; they may be different names for the same
// choice.
QString sameChoiceTwiceMessage(const QString& earlier, const QString& later) {
    return QStringLiteral("opcje %1 i %2 wybierają to samo; proszę podać jedną z nich")
        .arg(earlier, later);
}

QString unexpectedArgumentMessage(const QString& argument) {
    return QStringLiteral("nieoczekiwany argument ") + argument;
}

QString requiredOptionMessage(const QString& option, const QString& valueName) {
    return QStringLiteral("trzeba podać %1 %2").arg(option, valueName);
}

QString undoHintMessage(const QString& command) {
    return QStringLiteral("Cofnięcie: %1").arg(command);
}

QString notUndoableMessage(const QString& undoCommand) {
    return QStringLiteral("Tego rozstawienia nie da się cofnąć poleceniem %1.").arg(undoCommand);
}

// Works in std::string, unlike its neighbours, so the parts are joined byte for byte with no
// conversion. They should share the encoding of the literals.
std::string unreadableInputMessage(const std::string& file, const std::string& reason) {
    return "nie da się odczytać pliku " + file + ": " + reason;
}

// `expected` is read as UTF-8, so Polish letters in a caller's literal must be stored that way.
QString expectedFoundMessage(const char* expected, const QString& found) {
    return QStringLiteral("oczekiwano ") + QString::fromUtf8(expected) + QStringLiteral(", jest ") +
           found;
}

QString unknownFieldMessage(const QString& field) {
    return QStringLiteral("nieznane pole ") + field;
}

// Adds the double quotes itself, while unknownFieldMessage and fieldTwiceMessage insert the field
// as given.
QString missingFieldMessage(const QString& field) {
    return QStringLiteral("brak pola \"%1\"").arg(field);
}

QString fieldTwiceMessage(const QString& field) {
    return QStringLiteral("pole %1 podano więcej niż raz").arg(field);
}

// The value comes as text because a number outside the range would not fit the type of the bounds.
// For 3000000000 the caller passes the limits -2147483648 and 2147483647.
QString outOfInt32Message(const QString& value, std::int32_t minimum, std::int32_t maximum) {
    return QStringLiteral("%1 wykracza poza zakres 32-bitowej liczby ze znakiem (%2 do %3)")
        .arg(value)
        .arg(minimum)
        .arg(maximum);
}

// The minimum comes first. Both arguments have the same type, so swapping them compiles: 1 and 0
// must read "musi być co najmniej 1, jest 0".
QString belowMinimumMessage(std::int32_t minimum, std::int32_t value) {
    return QStringLiteral("musi być co najmniej %1, jest %2").arg(minimum).arg(value);
}

QString noPlayerWithRefMessage(const QString& ref) {
    return QStringLiteral("nie ma gracza o odwołaniu ") + ref;
}

// The number goes in first and can hold no place marker, so the second arg() finds only its own.
// Reference 7 taken at players[2] gives "7 to już odwołanie z players[2]".
QString refTakenMessage(std::int32_t ref, const QString& earlierPlace) {
    return QStringLiteral("%1 to już odwołanie z %2").arg(ref).arg(earlierPlace);
}

QString invalidJsonMessage(const QString& parserError) {
    return QStringLiteral("błędny JSON (%1)").arg(parserError);
}

// The wording says "około" (about), so the place is given as approximate.
QString lineAndColumnPlace(qsizetype line, qsizetype column) {
    return QStringLiteral("około wiersza %1, kolumny %2").arg(line).arg(column);
}

QString savedInFileMessage(const QString& path) {
    return QStringLiteral("Zapisano w pliku %1.").arg(path);
}

// Path and problem go in together, so a percent sign in a file name cannot catch the second value.
QString fileNotWrittenMessage(const QString& path, const QString& problem) {
    return QStringLiteral("nie udało się zapisać pliku %1: %2").arg(path, problem);
}

QString noAvoidListsMessage(const QString& tournament) {
    return QStringLiteral("Turniej %1 nie ma list unikania.").arg(tournament);
}

QString avoidListsHeading(const QString& tournament) {
    return QStringLiteral("Listy unikania turnieju %1:").arg(tournament);
}

QString avoidListAddedMessage(const QString& list) {
    return QStringLiteral("Dodano listę unikania: %1.").arg(list);
}

QString avoidListRemovedMessage(const QString& list) {
    return QStringLiteral("Usunięto listę unikania: %1.").arg(list);
}

QString noFixedTablesMessage(const QString& tournament) {
    return QStringLiteral("Turniej %1 nie ma stałych stołów.").arg(tournament);
}

QString fixedTablesHeading(const QString& tournament) {
    return QStringLiteral("Stałe stoły turnieju %1:").arg(tournament);
}

// The two leading spaces indent the line under fixedTablesHeading. The start number comes before
// the table, here and in fixedTableSetMessage, and the compiler cannot catch a swap.
QString fixedTableLine(std::int32_t startNr, std::int32_t tableNr) {
    return QStringLiteral("  nr %1 przy stole %2").arg(startNr).arg(tableNr);
}

QString fixedTableSetMessage(std::int32_t startNr, std::int32_t tableNr) {
    return QStringLiteral("Nr %1 przy stole %2.").arg(startNr).arg(tableNr);
}

// Says the player no longer has a table, so it fits only after a removal; noFixedTableMessage is
// for one who has none.
QString fixedTableRemovedMessage(std::int32_t startNr) {
    return QStringLiteral("Nr %1 nie ma już stałego stołu.").arg(startNr);
}

QString noFixedTableMessage(std::int32_t startNr) {
    return QStringLiteral("nr %1 nie ma stałego stołu.").arg(startNr);
}

QString verbMissingUsage(const QString& verbs) {
    return QStringLiteral("trzeba podać, co zrobić: %1").arg(verbs);
}

QString unknownVerbUsage(const QString& word, const QString& verbs) {
    return QStringLiteral("nieznane '%1'; do wyboru: %2").arg(word, verbs);
}

// The text asks for a positive number, so it suits zero and negative input as well as words.
QString notANumberUsage(const QString& word) {
    return QStringLiteral("'%1' nie jest numerem (liczbą dodatnią)").arg(word);
}

// The command to run is spelled out in the text and must follow any change of its name.
QString noTournamentAtMessage(const QString& position) {
    return QStringLiteral("nie ma turnieju na pozycji %1 (wypisze je 'zestawak-cli turnieje')")
        .arg(position);
}

// Ends with a colon, as the matching tournaments are expected to follow.
QString sharedPrefixMessage(const QString& selector) {
    return QStringLiteral(
               "'%1' to początek nazwy kilku turniejów; proszę podać dłuższy albo pozycję:")
        .arg(selector);
}

// Here the whole names are equal, so typing more of the name cannot help and only the position is
// asked for.
QString sharedNameMessage(const QString& selector) {
    return QStringLiteral("kilka turniejów nazywa się '%1'; proszę podać pozycję:").arg(selector);
}

// With no tournaments there is nothing to list, so this ends without the colon that
// noSuchTournamentMessage has.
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

// The default alias and the bye's 0,5 and 300 points are fixed in the text, not read from the
// settings, so a change of defaults must be repeated here.
QString noRegistryFileNoticeMessage(const QString& registryFile) {
    return QStringLiteral(
               "uwaga: nie ma pliku rejestru %1, więc obowiązują ustawienia domyślne (alias "
               "SCRABBLE, za pauzę 0,5 dużego i 300 małych punktów). Jeśli program turniejowy "
               "działa w innym WINEPREFIX, proszę go ustawić albo podać --registry PLIK.")
        .arg(registryFile);
}

} // namespace zestawak::cli

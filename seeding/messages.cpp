/*
 * Builds the Polish texts that carry values, each function joining its arguments into a new string
 * and keeping no state. Some results are whole sentences for the referee. Others are lower-case
 * fragments meant to be nested: a field fault fits into a damage text, which in turn fits after
 * the path in journalMessage. Nothing here trims or checks an argument, so punctuation at the
 * joints is a contract between the function and its caller.
 */
#include "seeding/messages.h"

#include "engine/pairing_system.h"
#include "seeding/journal_format.h"
#include "store/seeding_record.h"

namespace zestawak::seeding {

// Each known problem returns from inside the switch. With no default label, a compiler's switch
// warning can point at an enumerator added later without a text.
std::string byeRefusalMessage(engine::ByeChoiceProblem problem, std::int32_t startNr) {
    const std::string player = "gracz o numerze startowym " + std::to_string(startNr);
    switch (problem) {
    case engine::ByeChoiceProblem::NotActive:
        return "Nie można dać pauzy: " + player +
               " nie jest aktywnym graczem tego turnieju. Proszę podać numer startowy aktywnego "
               "gracza.";
    // The number alone is named here, not `player`, because several active players share it and
    // the singular phrase would be wrong.
    case engine::ByeChoiceProblem::SharedStartNr:
        return "Nie można dać pauzy: numer startowy " + std::to_string(startNr) +
               " ma kilku aktywnych graczy. Proszę poprawić numery startowe w "
               "programie turniejowym.";
    case engine::ByeChoiceProblem::EvenField:
        return "Nie można dać pauzy: runda ma parzystą liczbę graczy, więc nikt nie pauzuje. "
               "Proszę pominąć --bye.";
    }
    // Reached only by a value none of the cases names; the caller then gets an empty message.
    return {};
}

// Uses systemName as passed and not record.system, so the caller picks the wording. With writtenAt
// "2024-05-01 10:15:02" and systemName "Połówkowy", the done form reads "Cofnięto rozstawienie
// rundy zapisane 2024-05-01 10:15:02 (system Połówkowy)."
std::string undoneMessage(const store::SeedingRecord& record, bool dryRun,
                          std::string_view systemName) {
    // The preview's genitive: "sprzed rozstawienia … zapisanego", the done form's accusative.
    const std::string when = record.writtenAt + " (system " + std::string(systemName) + ")";
    return dryRun ? "Cofnięcie przywróciłoby stan sprzed rozstawienia rundy zapisanego " + when +
                        ". Nic nie zmieniono."
                  : "Cofnięto rozstawienie rundy zapisane " + when + ".";
}

// `what` comes without a full stop, since one is added right after it; kEntryEditedMessage has
// that form.
std::string entryRefusedMessage(const std::string& file, const std::string& what) {
    return "Wpis dziennika rozstawień " + file + ": " + what +
           ". Nic nie zmieniono. Tego wpisu nie da się cofnąć; proszę przenieść ten plik poza "
           "folder dziennika, a rundę w razie potrzeby rozstawić od nowa albo poprawić w "
           "programie turniejowym.";
}

// Unlike undoneMessage, this takes the stored system name from the record and turns it into the
// caption itself.
std::string otherThanShownMessage(const store::SeedingRecord& newest) {
    return "Od pokazania cofnięcia zapisano nowsze rozstawienie tego turnieju (zapisane " +
           newest.writtenAt + ", system " + systemCaption(newest.system) +
           "), więc cofnięcie zabrałoby inne niż pokazane. Nic nie zmieniono. Proszę obejrzeć "
           "cofnięcie jeszcze raz.";
}

// Only the time and the system of the marker are shown; its database and refs stay out of the
// sentence.
std::string unjournalledMessage(const UnjournalledSeeding& seeding) {
    return "Najnowsze rozstawienie tego turnieju (zapisane " + seeding.writtenAt + ", system " +
           systemCaption(seeding.system) +
           ") zapisano bez wpisu w dzienniku (ostrzeżenie mówiło o tym przy zapisie), więc nie "
           "można go cofnąć. Nic nie zmieniono. Jeśli rundę trzeba przywrócić, proszę ją "
           "rozstawić od nowa albo poprawić w programie turniejowym.";
}

// The fallback lets a message still be built for a stored name the engine does not know. The
// result is a copy, so it does not depend on the lifetime of the view.
std::string systemCaption(std::string_view storedName) {
    const auto system = engine::systemFromName(storedName);
    return system ? std::string(engine::describe(*system).caption) : std::string(storedName);
}

// `why` is appended as it is, with no full stop added, so how the sentence ends is decided by the
// fragment passed in.
std::string journalMessage(const std::string& path, const std::string& why) {
    return "Dziennik rozstawień " + path + ": " + why;
}

std::string journalUnreadableMessage(const std::string& reason) {
    return "nie można go odczytać (" + reason + ")";
}

// `fault` is a fragment without a full stop, such as the result of journalFieldMessage.
std::string journalDamagedMessage(const std::string& fault) {
    return "jest uszkodzony: " + fault +
           ". Proszę go przenieść lub usunąć; rozstawień w nim zapisanych nie da się wtedy "
           "cofnąć.";
}

std::string journalFolderMessage(const std::string& folder) {
    return "nie można utworzyć folderu " + folder;
}

std::string journalUnwritableMessage(const std::string& reason) {
    return "nie można go zapisać (" + reason + ")";
}

std::string journalPermissionMessage(const std::string& folder) {
    return "brak uprawnień do zapisu w folderze " + folder +
           ". Proszę nadać temu użytkownikowi prawo zapisu w nim (albo wskazać inny folder "
           "stanu w XDG_STATE_HOME)";
}

std::string journalFolderUnsyncedMessage(const std::string& reason) {
    return "nie można zapisać folderu na dysk (" + reason + ")";
}

// Adding one byte less than a megabyte before the shift rounds up: 67108864 bytes give 64 MB,
// 67108865 give 65 MB. Rounding down would show a limit below one megabyte as 0 MB.
std::string journalTooBigMessage(std::int64_t maxBytes) {
    const std::string megabytes = std::to_string((maxBytes + (1 << 20) - 1) >> 20) + " MB";
    return "jest za duży (ponad " + megabytes +
           "), więc program go nie czyta. Proszę go przenieść albo usunąć; rozstawień w nim "
           "zapisanych nie da się wtedy cofnąć";
}

// The plain shift drops the remainder: 70000000 bytes against a limit of 67108864 read as 66 MB
// and 64 MB.
std::string journalEntryTooBigMessage(std::int64_t bytes, std::int64_t maxBytes) {
    return "wpis tego rozstawienia ma " + std::to_string(bytes >> 20) + " MB, więcej niż " +
           std::to_string(maxBytes >> 20) + " MB, które dziennik przyjmuje";
}

// The singular twin of journalDamagedMessage: moving this file away costs the undo of one seeding,
// not of all those in a journal.
std::string journalEntryDamagedMessage(const std::string& fault) {
    return "jest uszkodzony: " + fault +
           ". Proszę go przenieść lub usunąć; rozstawienia w nim zapisanego nie da się wtedy "
           "cofnąć.";
}

// `count` is the number of all stray files, while `someNames` is a ready-joined list that may be
// shorter. The ellipsis appears from the fourth file on, so the caller is expected to list up to
// three names: five files give "(a, b, c, …)", three give "(a, b, c)".
std::string journalStraysMessage(const std::string& folder, const std::string& someNames,
                                 std::size_t count) {
    return "Dziennik rozstawień " + folder + ": " + std::to_string(count) +
           (count == 1 ? " plik nie jest wpisem dziennika" : " plików nie jest wpisami dziennika") +
           " (" + someNames + (count > 3 ? ", …" : "") +
           "), więc program je pomija. Proszę je przenieść poza ten folder.";
}

// `last` is itself an accepted number; the range named in the text includes both ends.
std::string journalSequenceMessage(std::uint64_t last) {
    return "nie zawiera numeru wpisu od 0 do " + std::to_string(last) +
           ", więc dziennik nie może dopisać nowego. Proszę go usunąć; numeracja zacznie się "
           "wtedy od najwyższego numeru w dzienniku";
}

std::string journalMoveMessage(const std::string& folder) {
    return "nie można go przenieść do folderu " + folder +
           ". Proszę sprawdzić prawo zapisu w folderze dziennika";
}

std::string journalMovedButKeptMessage(const std::string& folder) {
    return "przeniesiono go do folderu " + folder + ", ale nie można go usunąć; proszę go usunąć";
}

// `journalState` is followed by a full stop added here, so it should not bring its own.
std::string unjournalledByStateMessage(const std::string& journalState) {
    return "Najnowszego rozstawienia tego turnieju nie zapisano w dzienniku: " + journalState +
           ". Nie można go więc cofnąć. Nic nie zmieniono. Jeśli rundę trzeba przywrócić, proszę "
           "ją rozstawić od nowa albo poprawić w programie turniejowym.";
}

// With kJournalPlace, "version" and kMissingFieldMessage this gives "dziennik.version: brak pola",
// which can serve as the fault of journalDamagedMessage.
std::string journalFieldMessage(const std::string& place, const std::string& name,
                                const std::string& fault) {
    return place + "." + name + ": " + fault;
}

// `offset` is printed unchanged, counted the way the caller's parser counts.
std::string notAJournalMessage(const std::string& parseError, long long offset) {
    return "to nie jest dziennik rozstawień (" + parseError + ", znak " + std::to_string(offset) +
           ")";
}

std::string wishesDamagedMessage(const std::string& path, int line, const std::string& fault) {
    return "Plik list unikania i stałych stołów " + path + " jest uszkodzony (wiersz " +
           std::to_string(line) + ": " + fault +
           "). Nic z niego nie jest używane. Proszę go poprawić w edytorze tekstu albo usunąć.";
}

std::string wishesUnreadableMessage(const std::string& path, const std::string& reason) {
    return "Nie udało się odczytać pliku list unikania i stałych stołów " + path + ": " + reason +
           ". Proszę sprawdzić prawa dostępu do niego.";
}

std::string wishesUnwritableMessage(const std::string& path, const std::string& reason) {
    return "Nie udało się zapisać pliku list unikania i stałych stołów " + path + ": " + reason +
           ". Nic nie zmieniono. Proszę sprawdzić prawa zapisu w jego folderze.";
}

// `movedTo` names where the file is now; staleWishesKeptMessage instead names the folder the move
// failed to reach, and the file is still at `path`.
std::string staleWishesMovedMessage(const std::string& path, const std::string& movedTo) {
    return "Uwaga: plik list unikania i stałych stołów " + path +
           " dotyczy turnieju, którego nie ma już w bazie danych; nie jest używany i został "
           "przeniesiony do " +
           movedTo + ". Proszę go usunąć, gdy nie jest potrzebny.";
}

std::string staleWishesKeptMessage(const std::string& path, const std::string& folder) {
    return "Uwaga: plik list unikania i stałych stołów " + path +
           " dotyczy turnieju, którego nie ma już w bazie danych, i nie jest używany; nie udało "
           "się go przenieść do " +
           folder + ". Proszę go przenieść albo usunąć.";
}

std::string wishesUnknownStartNumberMessage(const std::string& path, std::int32_t startNr) {
    return "W turnieju nie ma gracza o numerze startowym " + std::to_string(startNr) +
           ", a plik list unikania i stałych stołów " + path +
           " go wymienia. Proszę usunąć ten numer z list albo stołów albo go poprawić.";
}

// The explicit std::string is needed because two C strings cannot be joined with +. `what` must
// not be null.
std::string wishesMissingNumberFault(const char* what) {
    return std::string("brak liczby dodatniej: ") + what;
}

std::string wishesUnexpectedWordFault(const std::string& word) {
    return "nieoczekiwane „" + word + "”";
}

} // namespace zestawak::seeding

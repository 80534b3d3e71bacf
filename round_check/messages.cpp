/*
 * Builds the Polish sentences and short lines that the check and its reports show. Each function
 * depends on its arguments alone and keeps no state; choosing which text applies is the caller's
 * work. Finding messages are whole sentences with a full stop, while the system lines, the bye
 * reason and the summary have none, so that callers can set them inside a longer text.
 */
#include "messages.h"

#include <QStringList>

namespace zestawak::round_check {

namespace {

// Polish counts: 1 błąd, 2–4 błędy (not 12–14), 5 błędów.
QString counted(std::size_t count, const char* one, const char* few, const char* many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    // The singular looks at the whole count, the other forms at its last digits: 21 is not 1 and
    // ends in 1, so it takes `many`; 22 takes `few`; 112 ends in 12 and takes `many` again. Zero
    // takes `many` too.
    const char* word = count == 1                                                   ? one
                       : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? few
                                                                                    : many;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

// Gives the noun in the case that follows "przy", so the caller must put that word before it.
// Callers pass at least one table; an empty list would leave the noun without a number.
QString tablesPhrase(const std::vector<std::int32_t>& tables) {
    return tables.size() == 1 ? QStringLiteral("stole %1").arg(tables.front())
                              : QStringLiteral("stołach %1").arg(numberList(tables));
}

} // namespace

// An empty list gives an empty string.
QString numberList(const std::vector<std::int32_t>& numbers) {
    QStringList parts;
    for (const std::int32_t number : numbers) {
        parts << QString::number(number);
    }
    return parts.join(QStringLiteral(", "));
}

QString missingPlayerMessage(const QString& player) {
    return QStringLiteral("%1 nie gra w tej rundzie przy żadnym stole.").arg(player);
}

QString seatedTwiceMessage(const QString& player, const std::vector<std::int32_t>& tables) {
    return QStringLiteral("%1 siedzi w tej rundzie przy stołach %2.")
        .arg(player, numberList(tables));
}

QString seatedAgainstThemselvesMessage(const QString& player, std::int32_t table) {
    // The number goes in first and the player last, so a percent sign in a name is not read as a
    // placeholder.
    return QStringLiteral("Przy stole %1 %2 gra sam ze sobą.").arg(table).arg(player);
}

QString inactivePlayerMessage(std::int32_t table, const QString& player) {
    return QStringLiteral("Przy stole %1 gra %2, który nie jest aktywnym graczem turnieju.")
        .arg(table)
        .arg(player);
}

// The label of such a player already ends in "spoza listy", so the sentence reads "siedzi gracz
// 999 spoza listy turnieju". A label of another form would not fit here.
QString playerOutsideListMessage(std::int32_t table, const QString& player) {
    return QStringLiteral("Przy stole %1 siedzi %2 turnieju.").arg(table).arg(player);
}

QString emptySeatMessage(std::int32_t table) {
    return QStringLiteral("Przy stole %1 brakuje gracza: miejsce w wierszu gry jest puste.")
        .arg(table);
}

// Names the game by its reference, since there is no table number to point to.
QString noTableNumberMessage(std::int32_t gameRef) {
    return QStringLiteral("Gra %1 tej rundy nie ma numeru stołu.").arg(gameRef);
}

QString repeatedTableMessage(std::int32_t table) {
    return QStringLiteral("Numer stołu %1 jest w tej rundzie więcej niż raz.").arg(table);
}

QString tableOrderMessage(std::int32_t expectedPairs, bool withBye,
                          const std::vector<std::int32_t>& pairTables,
                          const std::vector<std::int32_t>& byeTables) {
    // With five pairs and a bye this becomes "pary przy stołach 1–5, pauza przy stole 6"; a single
    // pair needs the singular.
    QString expected = expectedPairs == 1
                           ? QStringLiteral("para przy stole 1")
                           : QStringLiteral("pary przy stołach 1–%1").arg(expectedPairs);
    if (withBye) {
        expected += QStringLiteral(", pauza przy stole %1").arg(expectedPairs + 1);
    }
    // Only the lists that hold something are named, which also keeps tablesPhrase from getting an
    // empty one.
    QStringList actual;
    if (!pairTables.empty()) {
        actual << QStringLiteral("pary przy ") + tablesPhrase(pairTables);
    }
    if (!byeTables.empty()) {
        actual << QStringLiteral("pauza przy ") + tablesPhrase(byeTables);
    }
    return QStringLiteral("Stoły nie są numerowane po kolei: powinny być %1, są %2.")
        .arg(expected, actual.join(QStringLiteral(", ")));
}

QString tooManyByesMessage(const std::vector<std::int32_t>& byeTables) {
    // The noun follows the count: "2 pauzy", but "5 pauz".
    return QStringLiteral("W tej rundzie jest %1 (stoły %2); pauzuje najwyżej jeden gracz.")
        .arg(counted(byeTables.size(), "pauza", "pauzy", "pauz"), numberList(byeTables));
}

QString byeInEvenFieldMessage(std::int32_t table, std::int32_t activeCount) {
    return QStringLiteral("Przy stole %1 jest pauza, choć aktywnych graczy jest %2: przy "
                          "parzystej liczbie każdy ma parę.")
        .arg(table)
        .arg(activeCount);
}

QString noByeInOddFieldMessage(std::int32_t activeCount) {
    return QStringLiteral("Nikt nie pauzuje, choć aktywnych graczy jest %1: przy nieparzystej "
                          "liczbie jeden pauzuje.")
        .arg(activeCount);
}

QString rematchMessage(std::int32_t table, const QString& first, const QString& second,
                       const std::vector<std::int32_t>& rounds) {
    // Each earlier meeting is named separately, as in "runda 1, runda 3".
    QStringList met;
    for (const std::int32_t round : rounds) {
        met << QStringLiteral("runda %1").arg(round);
    }
    // The table is made a string so that all four values fit one arg() call, which does not search
    // the inserted names for placeholders.
    return QStringLiteral("Stół %1: powtórka (%2): %3 i %4 mają już za sobą wzajemną partię.")
        .arg(QString::number(table), met.join(QStringLiteral(", ")), first, second);
}

// Shared by both bye messages below and by the printed page, so the rule is worded the same
// everywhere.
QString ruleByeReason(std::int32_t earlierByes) {
    return QStringLiteral("najmniej pauz (%1), najniżej w tabeli").arg(earlierByes);
}

QString byeRuleMessage(const QString& player, std::int32_t table, const QString& rulePlayer,
                       std::int32_t earlierByes) {
    return QStringLiteral("Pauzuje %1 (stół %2), a reguła pauzy daje pauzę graczowi %3 (%4).")
        .arg(player, QString::number(table), rulePlayer, ruleByeReason(earlierByes));
}

// Used in place of byeRuleMessage when the referee chose the bye: it adds when that was written
// and says what the rule would have done.
QString chosenByeMessage(const QString& player, std::int32_t table, const QString& writtenAt,
                         const QString& rulePlayer, std::int32_t earlierByes) {
    return QStringLiteral("Pauzuje %1 (stół %2), wybrany przez sędziego przy rozstawieniu %3; "
                          "reguła pauzy dałaby pauzę graczowi %4 (%5).")
        .arg(player, QString::number(table), writtenAt, rulePlayer, ruleByeReason(earlierByes));
}

QString startRunMessage(std::int32_t table, const QString& player, std::int32_t run) {
    // In Polish a full stop after a figure makes it an ordinal, so a run of 3 reads "zaczyna 3.
    // raz z rzędu", the third time in a row.
    return QStringLiteral("Stół %1: %2 zaczyna %3. raz z rzędu.").arg(table).arg(player).arg(run);
}

QString secondRunMessage(std::int32_t table, const QString& player, std::int32_t run) {
    return QStringLiteral("Stół %1: %2 gra drugi %3. raz z rzędu.").arg(table).arg(player).arg(run);
}

// Needs at least one table; the wording changes between one result and several.
QString resultsTypedMessage(const std::vector<std::int32_t>& tables) {
    return tables.size() == 1
               ? QStringLiteral("Przy stole %1 jest już wpisany wynik.").arg(tables.front())
               : QStringLiteral("Przy stołach %1 są już wpisane wyniki.").arg(numberList(tables));
}

// Needs at least one caption; noEqualSystemMessage is the text for none.
QString equalSystemsMessage(const std::vector<QString>& captions) {
    QStringList names;
    for (const QString& caption : captions) {
        names << caption;
    }
    return captions.size() == 1
               ? QStringLiteral("Runda jest taka, jak rozstawia ją system %1.").arg(names.front())
               : QStringLiteral("Runda jest taka, jak rozstawiają ją systemy %1.")
                     .arg(names.join(QStringLiteral(", ")));
}

QString noEqualSystemMessage() {
    return QStringLiteral("Żaden system nie rozstawia tej rundy tak, jak jest.");
}

QString systemEqualLine(const QString& caption) {
    return QStringLiteral("%1: tak samo").arg(caption);
}

QString systemDiffersLine(const QString& caption, const std::vector<std::int32_t>& tables) {
    // A line a table for a large round would bury the rest: the first few and the count.
    constexpr std::size_t kShown = 8;
    // Eight tables are still listed in full. Nine give the count 9, the first eight numbers and an
    // ellipsis. The list must not be empty, which systemLine ensures by asking equal() first.
    if (tables.size() > kShown) {
        const std::vector<std::int32_t> first(tables.begin(), tables.begin() + kShown);
        return QStringLiteral("%1: inaczej przy %2 stołach: %3, …")
            .arg(caption, QString::number(tables.size()), numberList(first));
    }
    return QStringLiteral("%1: inaczej przy %2").arg(caption, tablesPhrase(tables));
}

QString systemUnpairedLine(const QString& caption) {
    return QStringLiteral("%1: nie znajduje rozstawienia").arg(caption);
}

QString summaryMessage(std::size_t errors, std::size_t departures) {
    if (errors == 0 && departures == 0) {
        return QStringLiteral("runda zgodna z regułami");
    }
    // A count of zero is left out: no errors and two departures give just "2 odstępstwa".
    QStringList parts;
    if (errors > 0) {
        parts << counted(errors, "błąd", "błędy", "błędów");
    }
    if (departures > 0) {
        parts << counted(departures, "odstępstwo", "odstępstwa", "odstępstw");
    }
    return parts.join(QStringLiteral(", "));
}

// Takes a plain number, so this header need not know Severity. The cases follow the order of that
// enum, and everything past 1, Info included, becomes "Uwaga".
QString severityCaption(int severity) {
    switch (severity) {
    case 0:
        return QStringLiteral("Błąd");
    case 1:
        return QStringLiteral("Odstępstwo");
    default:
        return QStringLiteral("Uwaga");
    }
}

QString avoidedPairMessage(std::int32_t table, const QString& first, const QString& second,
                           const QString& mark) {
    // The table fills the first placeholder; the two names and the mark then go in together, so
    // none of them is searched for placeholders.
    return QStringLiteral("Stół %1: %2 i %3 — %4.").arg(table).arg(first, second, mark);
}

QString fixedTableMessage(const QString& player, std::int32_t table, std::int32_t fixedTable) {
    return QStringLiteral("%1 gra przy stole %2, a ma stały stół %3.")
        .arg(player)
        .arg(table)
        .arg(fixedTable);
}

} // namespace zestawak::round_check

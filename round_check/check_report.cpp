/*
 * Turns a finished RoundCheck into three outputs: plain text for a terminal, JSON, and an HTML
 * page to print. Nothing is checked again here; the functions read the round and the check through
 * const references and put strings together. Small helpers build the single lines, and the text
 * and the page share systemLine, countOf and summaryMessage, so both tell the same story. Those
 * helpers return plain text that protocolHtml escapes, while tablesSection returns ready markup
 * and escapes its own cells.
 */
#include "check_report.h"

#include "engine/pairing_system.h"
#include "messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace zestawak::round_check {

namespace {

// The caption is a string_view, which need not end in a null byte, so its length goes along with
// the pointer.
QString caption(engine::PairingSystem system) {
    const std::string_view text = engine::describe(system).caption;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString systemLine(const SystemMatch& match) {
    // equal() is false for a system without a pairing too, so this test has to come first;
    // otherwise such a system would be listed as pairing the round differently.
    if (!match.paired) {
        return systemUnpairedLine(caption(match.system));
    }
    return match.equal() ? systemEqualLine(caption(match.system))
                         : systemDiffersLine(caption(match.system), match.differingTables);
}

// Takes the severity as it is stored in each finding, so the counts hold whether or not the
// findings are sorted.
std::size_t countOf(const RoundCheck& check, Severity severity) {
    return static_cast<std::size_t>(
        std::count_if(check.findings.begin(), check.findings.end(),
                      [&](const Finding& finding) { return finding.severity == severity; }));
}

// An empty vector gives an empty array, not null, so readers of the JSON can loop over the value
// without a test.
QJsonArray numbers(const std::vector<std::int32_t>& values) {
    QJsonArray array;
    for (const std::int32_t value : values) {
        array.append(value);
    }
    return array;
}

QJsonObject playerJson(const report::Roster& players, std::int32_t ref) {
    const auto found = players.find(ref);
    // A default QJsonValue is null. The reference itself is still written, so a seat that names
    // somebody outside the roster can be traced, and the object has the same three keys in both
    // cases.
    if (found == players.end()) {
        return {{"tourPlayerRef", ref}, {"startNr", QJsonValue()}, {"name", QJsonValue()}};
    }
    return {{"tourPlayerRef", ref},
            {"startNr", found->second.startNr},
            {"name", found->second.name.isEmpty() ? QJsonValue() : found->second.name}};
}

// The system, the time and the chosen bye of the journal's last seeding, for the record.
QString lastSeedingLine(const RoundUnderCheck& round) {
    // Tested before lastSeeding, because a journal that cannot be read does not tell whether the
    // round was seeded.
    if (!round.journalProblem.isEmpty()) {
        return QStringLiteral("Dziennika nie da się odczytać: %1").arg(round.journalProblem);
    }
    if (!round.lastSeeding) {
        return QStringLiteral("Dziennik nie ma rozstawienia tej rundy tym programem.");
    }
    const LastSeeding& last = *round.lastSeeding;
    // A system name that the engine does not know is shown as the journal wrote it, so the line
    // still says something useful.
    const auto system = engine::systemFromName(last.system);
    QString line = QStringLiteral("Ostatnie rozstawienie tej rundy w dzienniku: %1, system %2")
                       .arg(QString::fromStdString(last.writtenAt),
                            system ? caption(*system) : QString::fromStdString(last.system));
    // The bye clause is optional, which is why the full stop is added only at the return.
    if (last.chosenByeRef) {
        line += QStringLiteral(", pauza wybrana przez sędziego: %1")
                    .arg(report::playerLabel(round.players, *last.chosenByeRef));
    }
    return line + QLatin1Char('.');
}

// Tells what the bye rule gives, not who sits out in the round as it stands; the two can differ,
// and then a finding says so. No ruleBye means that the rule had nobody to pick.
QString byeLine(const RoundUnderCheck& round, const RoundCheck& check) {
    if (!check.ruleBye) {
        return QStringLiteral("Liczba aktywnych graczy jest parzysta: nikt nie pauzuje.");
    }
    return QStringLiteral("Reguła pauzy: %1 (%2).")
        .arg(report::playerLabel(round.players, check.ruleBye->playerRef),
             ruleByeReason(check.ruleBye->earlierByes));
}

// The header group repeats the headings on each printed page, and a row is not split between
// pages. Two selectors depend on code below: "marked" is written by tablesSection, and "error" is
// what severityName returns for Severity::Error. Change them together.
constexpr const char* kProtocolStyle =
    "@page { size: A4 portrait; }\n"
    "body { font-family: sans-serif; font-size: 10pt; margin: 1.5em; }\n"
    "h1 { font-size: 14pt; margin: 0 0 2pt 0; }\n"
    "h2 { font-size: 12pt; margin: 10pt 0 4pt 0; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "thead { display: table-header-group; }\n"
    "tr { page-break-inside: avoid; }\n"
    "th, td { border: 1px solid #444; padding: 1pt 4pt; text-align: left; }\n"
    "tr.marked td { background: #fde8e8; }\n"
    "li.error { font-weight: bold; }\n";

QString tablesSection(const RoundUnderCheck& round, const RoundCheck& check,
                      const QString& printedAt) {
    const report::PrintedRound printed = report::printedRound(layoutOf(round, printedAt));
    QString out = QStringLiteral("<table>\n<thead><tr>");
    for (const QString& heading : printed.headings) {
        out += QStringLiteral("<th>") + heading.toHtmlEscaped() + QStringLiteral("</th>");
    }
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const QStringList& row : printed.rows) {
        // The first cell is read as the table number, so this depends on the column order of
        // printedRound. A cell that is not a number reads as 0. Severity plays no part: a finding
        // of any kind but Systems marks the row when it names the table.
        const bool marked = !check.atTable(row.value(0).toInt()).empty();
        out += marked ? QStringLiteral("<tr class=\"marked\">") : QStringLiteral("<tr>");
        for (const QString& cell : row) {
            out += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n</table>\n");
    // Byes are not rows of the printed table; they follow it as paragraphs.
    for (const QString& bye : printed.byes) {
        out += QStringLiteral("<p>") + bye.toHtmlEscaped() + QStringLiteral("</p>\n");
    }
    return out;
}

} // namespace

report::PairingLayout layoutOf(const RoundUnderCheck& round, const QString& printedAt) {
    // The tables come from round.games, while checkRound compares round.rows with the systems'
    // pairings; both must describe the same round for the marks to fit.
    report::PairingLayout layout{
        .title = report::roundTitle(QString::fromStdString(round.round.tournamentName),
                                    round.round.roundNumber),
        .tables = round.round.games,
        .players = round.players};
    layout.earlierGames = round.round.earlierGames;
    // Handed on as it stands, null included. checkRound builds a history of its own when there is
    // none, but does not store it in the round.
    layout.history = round.history;
    layout.head.tournament = QString::fromStdString(round.round.tournamentName);
    layout.head.roundNumber = round.round.roundNumber;
    layout.head.printedAt = printedAt;
    return layout;
}

QByteArray checkText(const RoundCheck& check, const QString& heading) {
    // The heading brings its own colon, and the summary has no closing mark, so a line reads like
    // "Turniej „Puchar”, runda 5: 1 błąd, 2 odstępstwa."
    QString out =
        heading + QLatin1Char(' ') +
        summaryMessage(countOf(check, Severity::Error), countOf(check, Severity::Departure)) +
        QStringLiteral(".\n");
    for (const Finding& finding : check.findings) {
        // severityCaption works on the number: Error is 0, Departure 1, Info 2. Reordering the
        // enum would change the captions without a compile error.
        out += severityCaption(static_cast<int>(finding.severity)) + QStringLiteral(": ") +
               finding.text + QLatin1Char('\n');
    }
    out += QStringLiteral("Systemy:\n");
    for (const SystemMatch& match : check.systems) {
        out += QStringLiteral("  ") + systemLine(match) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray checkJson(const RoundUnderCheck& round, const RoundCheck& check,
                     std::int32_t tournamentRef) {
    QJsonArray findings;
    for (const Finding& finding : check.findings) {
        QJsonArray players;
        for (const std::int32_t ref : finding.players) {
            players.append(playerJson(round.players, ref));
        }
        // Only a pointer is passed to fromLatin1, so the names must end in a null byte. Those of
        // kindName and severityName do, being views of whole string literals; a view cut from a
        // longer string would print too much.
        findings.append(
            QJsonObject{{"kind", QString::fromLatin1(kindName(finding.kind).data())},
                        {"severity", QString::fromLatin1(severityName(finding.severity).data())},
                        {"tables", numbers(finding.tables)},
                        {"players", players},
                        {"rounds", numbers(finding.rounds)},
                        {"text", finding.text}});
    }
    QJsonArray systems;
    for (const SystemMatch& match : check.systems) {
        systems.append(
            QJsonObject{{"system", QString::fromLatin1(engine::systemName(match.system).data())},
                        {"paired", match.paired},
                        {"equal", match.equal()},
                        {"differingTables", numbers(match.differingTables)}});
    }
    // The tournament's reference comes from the caller, as the other values come from the round
    // and the check. QJsonObject keeps its keys sorted, so the output does not follow the order
    // written here; the arrays do keep their order.
    const QJsonObject document{{"tournamentRef", tournamentRef},
                               {"roundRef", round.round.roundRef},
                               {"roundNumber", round.round.roundNumber
                                                   ? QJsonValue(*round.round.roundNumber)
                                                   : QJsonValue()},
                               {"findings", findings},
                               {"systems", systems}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString protocolHtml(const RoundUnderCheck& round, const RoundCheck& check,
                     const QString& printedAt) {
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    const QString title = QStringLiteral("Protokół rundy");
    const QString tournament = QString::fromStdString(round.round.tournamentName);
    // Each part of the head fills its own literal before it is joined on, so a percent sign in the
    // tournament's name is not taken for a placeholder by a later arg().
    QString head =
        QStringLiteral("Turniej „%1”").arg(tournament.isEmpty() ? QStringLiteral("?") : tournament);
    if (round.round.roundNumber) {
        head += QStringLiteral(", runda %1").arg(*round.round.roundNumber);
    }
    head += QStringLiteral("; wydrukowano %1").arg(printedAt);
    // All three strings go in with one arg() call, which does not search the inserted text again;
    // the "100%" in the style is therefore left alone. Only the head holds outside text, so only
    // it is escaped.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n"
                                 "<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "<style>\n%2</style>\n</head>\n<body>\n"
                                 "<h1>%1</h1>\n<p>%3</p>\n")
                      .arg(title, QString::fromUtf8(kProtocolStyle), escaped(head));
    // Appended as it is: escaping it here would show the table's tags as text.
    out += QStringLiteral("<h2>Stoły</h2>\n") + tablesSection(round, check, printedAt);
    out += QStringLiteral("<h2>Pauza</h2>\n<p>%1</p>\n").arg(escaped(byeLine(round, check)));
    out += QStringLiteral("<h2>Sprawdzenie: %1</h2>\n<ul>\n")
               .arg(escaped(summaryMessage(countOf(check, Severity::Error),
                                           countOf(check, Severity::Departure))));
    for (const Finding& finding : check.findings) {
        // The class is the severity's JSON name, which ties the item to the li.error style; the
        // caption is the Polish word for the reader.
        out += QStringLiteral("<li class=\"%1\">%2: %3</li>\n")
                   .arg(QString::fromLatin1(severityName(finding.severity).data()),
                        escaped(severityCaption(static_cast<int>(finding.severity))),
                        escaped(finding.text));
    }
    out += QStringLiteral("</ul>\n<h2>Systemy</h2>\n<ul>\n");
    for (const SystemMatch& match : check.systems) {
        out += QStringLiteral("<li>%1</li>\n").arg(escaped(systemLine(match)));
    }
    out += QStringLiteral("</ul>\n<h2>Dziennik</h2>\n<p>%1</p>\n</body>\n</html>\n")
               .arg(escaped(lastSeedingLine(round)));
    return out;
}

} // namespace zestawak::round_check

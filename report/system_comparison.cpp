/*
 * Sets the results of several pairing systems side by side: a table with the best values starred,
 * then a line of prose for each system. comparedSystem records one system's outcome,
 * compareSystems gathers the outcomes and has the engine judge the best values, and comparisonRows
 * and comparisonText turn them into words. A system without figures is one that does not pair, and
 * figures are read only after testing for that. Cells and best flags follow the order of the
 * systems, so one position means the same system in every row.
 */
#include "system_comparison.h"

#include "avoid_report.h"
#include "engine/messages.h"
#include "no_pairing_report.h"
#include "system_names.h"

#include <QLocale>
#include <algorithm>

namespace zestawak::report {

namespace {

// Big points as the referee writes them: "2,5", "1".
QString points(double value) {
    // The locale is fixed to Polish, so the decimal comma does not depend on the machine's
    // settings; 'g' leaves out trailing zeros.
    return QLocale(QLocale::Polish).toString(value, 'g', 6);
}

// Keeps the first two words of the label: "nr 4 Paweł Grabowski" becomes "nr 4", and "gracz 999
// spoza listy" becomes "gracz 999".
QString startNumberOf(const Roster& players, std::int32_t ref) {
    return playerLabel(players, ref).section(QLatin1Char(' '), 0, 1);
}

// One figure's row: a cell for each system that pairs, an empty one for the others.
template <typename Cell>
ComparisonRow rowOf(const QString& label, const SystemComparison& comparison,
                    const std::vector<bool>& best, const Cell& cell) {
    ComparisonRow row{label, {}, best};
    for (const ComparedSystem& system : comparison.systems) {
        // An empty cell means that the system does not pair, which differs from "0", a figure that
        // was counted.
        row.cells << (system.figures ? cell(*system.figures) : QString());
    }
    return row;
}

// The count, then the tables: repeats at tables 1 and 4 give "2: stół 1, stół 4".
QString repeatsCell(const engine::PairingFigures& figures) {
    QStringList tables;
    for (const auto& repeat : figures.repeats) {
        tables << QStringLiteral("stół %1").arg(repeat.tableNr);
    }
    return tables.isEmpty() ? QStringLiteral("0")
                            : QStringLiteral("%1: %2").arg(tables.size()).arg(tables.join(", "));
}

QString runsCell(const engine::PairingFigures& figures, const Roster& players) {
    QStringList who;
    for (const auto& run : figures.runs) {
        who << startNumberOf(players, run.playerRef);
    }
    return who.isEmpty() ? QStringLiteral("0")
                         : QStringLiteral("%1: %2").arg(who.size()).arg(who.join(", "));
}

// The caller must have checked that avoidedPairs is set, since it is dereferenced untested;
// avoidedRow does so through its counted flag.
QString avoidedCell(const ComparedSystem& system) {
    QStringList tables;
    for (const AvoidedPair& pair : *system.avoidedPairs) {
        tables << QStringLiteral("stół %1").arg(pair.tableNr);
    }
    return tables.isEmpty() ? QStringLiteral("0")
                            : QStringLiteral("%1: %2").arg(tables.size()).arg(tables.join(", "));
}

// The avoided pairs' row: like the repeats', the fewest best.
ComparisonRow avoidedRow(const SystemComparison& comparison) {
    ComparisonRow row{QStringLiteral("Pary z list unikania"), {}, {}};
    std::optional<std::size_t> fewest;
    for (const ComparedSystem& system : comparison.systems) {
        if (system.figures && system.avoidedPairs) {
            // The first counted system is compared with its own size, which starts the minimum;
            // systems that do not pair are left out, or their empty lists would win with 0.
            fewest =
                std::min(fewest.value_or(system.avoidedPairs->size()), system.avoidedPairs->size());
        }
    }
    for (const ComparedSystem& system : comparison.systems) {
        const bool counted = system.figures && system.avoidedPairs;
        row.cells << (counted ? avoidedCell(system) : QString());
        // Ties share the mark: with counts of 2, 0 and 0 the second and third systems are both
        // best. A system that is not counted gets false, which keeps the flags level with the
        // cells.
        row.best.push_back(counted && system.avoidedPairs->size() == fewest);
    }
    return row;
}

// Checks each game against each list, so a pair that stands on two lists gives two entries, each
// with its own list index and mark.
std::vector<AvoidedPair> avoidedPairsOf(const engine::Pairing& pairing,
                                        const std::vector<engine::AvoidList>& lists) {
    std::vector<AvoidedPair> pairs;
    for (const engine::Game& game : pairing) {
        // A bye has no opponent to avoid, so the condition ends the loop before it starts.
        for (std::size_t list = 0; list < lists.size() && !game.isBye(); ++list) {
            const std::vector<std::int32_t>& refs = lists[list].playerRefs;
            if (std::ranges::count(refs, game.player1Ref) > 0 &&
                std::ranges::count(refs, game.player2Ref) > 0) {
                pairs.push_back({game.tableNr, list, avoidedPairMark(lists[list], list)});
            }
        }
    }
    // Orders the entries by table; the stable sort keeps entries of the same table in the order of
    // their lists.
    std::ranges::stable_sort(pairs, {}, &AvoidedPair::tableNr);
    return pairs;
}

} // namespace

// True as soon as one system carries avoidedPairs, even an empty vector: lists that bind but catch
// no pair still earn their row of zeros.
bool SystemComparison::avoidListsBind() const {
    return std::ranges::any_of(
        systems, [](const ComparedSystem& system) { return system.avoidedPairs.has_value(); });
}

bool SystemComparison::anyPairs() const {
    return std::any_of(systems.begin(), systems.end(),
                       [](const ComparedSystem& system) { return system.figures.has_value(); });
}

SystemComparison compareSystems(std::vector<ComparedSystem> systems) {
    std::vector<std::optional<engine::PairingFigures>> figures;
    for (const ComparedSystem& system : systems) {
        // Systems that do not pair go in as empty optionals, so positions here match those in
        // systems. The copies are made before systems is moved into the result.
        figures.push_back(system.figures);
    }
    return {std::move(systems), engine::bestOf(figures)};
}

ComparedSystem comparedSystem(engine::PairingSystem system, const engine::Pairing& pairing,
                              const std::optional<engine::NoPairingExplanation>& explanation,
                              const engine::RoundState& state, const engine::GameHistory& history,
                              const Roster& players) {
    // The branches below set either figures or whyNot, never both.
    ComparedSystem compared{system, std::nullopt, {}, std::nullopt};
    const std::vector<engine::AvoidList> binding = bindingAvoidLists(state);
    // A list with a single player cannot catch a pair, so at least one list of two or more is
    // needed. Otherwise avoidedPairs stays unset, which means "nothing to avoid" rather than "none
    // found".
    if (std::ranges::any_of(binding, [](const auto& list) { return list.playerRefs.size() > 1; })) {
        compared.avoidedPairs = avoidedPairsOf(pairing, binding);
    }
    if (!pairing.empty()) {
        compared.figures = engine::figuresOf(state, pairing, history);
    } else if (explanation) {
        // Only the first line of the reasons is kept, because comparisonText gives each system a
        // single line.
        compared.whyNot =
            noPairingReasons(system, state, *explanation, players).section(QLatin1Char('\n'), 0, 0);
    } else {
        compared.whyNot = QString::fromUtf8(engine::kNoPairingMessage);
    }
    return compared;
}

std::vector<ComparisonRow> comparisonRows(const SystemComparison& comparison,
                                          const Roster& players) {
    ComparisonRow pairs{QStringLiteral("Rozstawia"), {}, {}};
    ComparisonRow bye{QStringLiteral("Pauzuje"), {}, {}};
    for (const ComparedSystem& system : comparison.systems) {
        pairs.cells << (system.figures ? QStringLiteral("tak") : QStringLiteral("nie"));
        // These two rows have no best value, but still need a flag for each cell: rowsText reads
        // the flags with at(), which throws when one is missing.
        pairs.best.push_back(false);
        // Three cases: empty when the system does not pair, a dash when it pairs and nobody sits
        // out, otherwise the label of the player with the bye.
        bye.cells << (!system.figures ? QString()
                      : system.figures->byePlayerRef == 0
                          ? QStringLiteral("—")
                          : playerLabel(players, system.figures->byePlayerRef));
        bye.best.push_back(false);
    }
    const engine::BestFigures& best = comparison.best;
    std::vector<ComparisonRow> rows{
        pairs,
        bye,
        rowOf(QStringLiteral("Powtórki"), comparison, best.repeats, repeatsCell),
        rowOf(QStringLiteral("Serie od 3 gier"), comparison, best.runs,
              [&](const auto& f) { return runsCell(f, players); }),
        rowOf(QStringLiteral("Największa nierówność rozpoczęć"), comparison, best.startImbalance,
              [](const auto& f) { return QString::number(f.largestStartImbalance); }),
        rowOf(QStringLiteral("Suma różnic dużych punktów"), comparison, best.bigPointsSum,
              [](const auto& f) { return points(f.bigPointsDifferenceSum); }),
        rowOf(QStringLiteral("Największa różnica dużych punktów"), comparison,
              best.bigPointsLargest,
              [](const auto& f) { return points(f.largestBigPointsDifference); }),
    };
    if (comparison.avoidListsBind()) {
        // Positions 0 to 2 hold "Rozstawia", "Pauzuje" and "Powtórki", so 3 is the place right
        // after the repeats; a row added above them must shift this number.
        rows.insert(rows.begin() + 3, avoidedRow(comparison)); // beside the repeats
    }
    return rows;
}

// The count is of tables, not of earlier meetings: table 4 that repeats rounds 1 and 3 gives "1
// powtórka: stół 4 (runda 1, runda 3)".
QString repeatsSentence(const engine::PairingFigures& figures) {
    if (figures.repeats.empty()) {
        return QStringLiteral("bez powtórek");
    }
    QStringList tables;
    for (const auto& repeat : figures.repeats) {
        QStringList rounds;
        for (const std::int32_t round : repeat.rounds) {
            rounds << QStringLiteral("runda %1").arg(round);
        }
        tables << QStringLiteral("stół %1 (%2)").arg(repeat.tableNr).arg(rounds.join(", "));
    }
    return repeatsPhrase(figures.repeats.size()) + QStringLiteral(": ") + tables.join(", ");
}

// A run of three starts at table 2 reads "nr 5 zaczyna 3. raz z rzędu (stół 2)". Without runs the
// result is empty, which comparisonText uses to leave out the separator.
QString runsSentence(const engine::PairingFigures& figures, const Roster& players) {
    QStringList runs;
    for (const auto& run : figures.runs) {
        runs << QStringLiteral("%1 %2 %3. raz z rzędu (stół %4)")
                    .arg(startNumberOf(players, run.playerRef),
                         run.starts ? QStringLiteral("zaczyna") : QStringLiteral("gra drugi"))
                    .arg(run.length)
                    .arg(run.tableNr);
    }
    return runs.join(", ");
}

namespace {

// The rows as columns of fixed width, the best values starred.
QString rowsText(const SystemComparison& comparison, const std::vector<ComparisonRow>& rows) {
    // The heading line opens with an empty cell that stands over the column of row labels.
    std::vector<QStringList> lines{{QString()}};
    for (const ComparedSystem& system : comparison.systems) {
        lines.front() << polishSystemName(system.system);
    }
    for (const ComparisonRow& row : rows) {
        QStringList line{row.label};
        for (qsizetype i = 0; i < row.cells.size(); ++i) {
            const bool best = row.best.at(static_cast<std::size_t>(i));
            // The marker is added before the widths are measured, so starred cells stay within
            // their column.
            line << row.cells[i] + (best ? QString::fromUtf8(kBestMarker) : QString());
        }
        lines.push_back(line);
    }
    // There is one width for each heading cell, so a row must not have more cells than there are
    // systems, plus its label; the indexing below is unchecked.
    std::vector<qsizetype> widths(lines.front().size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            widths[static_cast<std::size_t>(i)] =
                std::max(widths[static_cast<std::size_t>(i)], line[i].size());
        }
    }
    QString text;
    for (const QStringList& line : lines) {
        QString joined;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Every cell but the last is padded to its column's width plus two: if the longest
            // cell has 9 characters, the next column starts 11 further on.
            joined += i + 1 == line.size()
                          ? line[i]
                          : line[i].leftJustified(widths[static_cast<std::size_t>(i)] + 2);
        }
        while (joined.endsWith(QLatin1Char(' '))) {
            joined.chop(1); // a last system that does not pair leaves its column empty
        }
        text += joined + QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString comparisonText(const SystemComparison& comparison, const Roster& players,
                       const QString& head) {
    QString text = head + QLatin1Char('\n');
    text += rowsText(comparison, comparisonRows(comparison, players));
    text += QString::fromUtf8(kBestLegend) + QStringLiteral("\n\n");
    for (const ComparedSystem& system : comparison.systems) {
        text += polishSystemName(system.system) + QStringLiteral(": ");
        if (!system.figures) {
            text += QStringLiteral("nie rozstawia: ") + system.whyNot + QLatin1Char('\n');
            // Skips the rest, which dereferences figures.
            continue;
        }
        text += repeatsSentence(*system.figures);
        // Without binding lists this runs over an empty vector. value_or returns a copy, which the
        // loop keeps alive until it ends.
        for (const AvoidedPair& pair : system.avoidedPairs.value_or(std::vector<AvoidedPair>{})) {
            text += QStringLiteral("; %1 (stół %2)").arg(pair.mark).arg(pair.tableNr);
        }
        if (const QString runs = runsSentence(*system.figures, players); !runs.isEmpty()) {
            text += QStringLiteral("; ") + runs;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace zestawak::report

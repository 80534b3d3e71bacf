/*
 * Turns the preview of one round, paired by several systems, into a comparison printed as text or
 * JSON, and into an exit code. Both printed forms go through compared(), which gives each system's
 * outcome to the report code. The text is laid out there, while the JSON is put together here from
 * small helpers. Best-figure marks are looked up by a system's position, so the order of systems
 * must hold from comparison to output. The exit code is read from the preview alone.
 */
#include "comparison_output.h"

#include "report/display_text.h"
#include "report/system_comparison.h"
#include "report/system_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zestawak::cli {

namespace {

report::SystemComparison compared(const seeding::RoundPreview& preview,
                                  const report::Roster& players) {
    // Built once, before the loop, so that every system is measured against the same earlier
    // games.
    const engine::GameHistory history(preview.state.earlierGames);
    std::vector<report::ComparedSystem> systems;
    for (const auto& [system, outcome] : preview.systems) {
        systems.push_back(report::comparedSystem(system, outcome.pairing, outcome.explanation,
                                                 outcome.state, history, players));
    }
    return report::compareSystems(std::move(systems));
}

QJsonObject figuresJson(const engine::PairingFigures& figures) {
    QJsonArray repeats;
    for (const auto& repeat : figures.repeats) {
        QJsonArray rounds;
        for (const std::int32_t round : repeat.rounds) {
            rounds.append(round);
        }
        repeats.append(QJsonObject{{"tableNr", repeat.tableNr}, {"rounds", rounds}});
    }
    QJsonArray runs;
    for (const auto& run : figures.runs) {
        runs.append(QJsonObject{{"tableNr", run.tableNr},
                                {"playerRef", run.playerRef},
                                {"starts", run.starts},
                                {"length", run.length}});
    }
    // A bye reference of 0 means no bye and is written as null, so the key is there either way.
    return {{"byePlayerRef", figures.byePlayerRef == 0 ? QJsonValue() : figures.byePlayerRef},
            {"repeats", repeats},
            {"runs", runs},
            {"largestStartImbalance", figures.largestStartImbalance},
            {"bigPointsDifferenceSum", figures.bigPointsDifferenceSum},
            {"largestBigPointsDifference", figures.largestBigPointsDifference}};
}

// Names the figures whose marks are set at position `at`. The names repeat the keys of
// figuresJson, so a reader can look each one up in the same object; renaming a key means changing
// both. The bye has no mark. at() throws when a row is shorter than the list of systems.
QJsonArray bestJson(const engine::BestFigures& best, std::size_t at) {
    QJsonArray names;
    const std::pair<const char*, const std::vector<bool>*> rows[] = {
        {"repeats", &best.repeats},
        {"runs", &best.runs},
        {"largestStartImbalance", &best.startImbalance},
        {"bigPointsDifferenceSum", &best.bigPointsSum},
        {"largestBigPointsDifference", &best.bigPointsLargest}};
    for (const auto& [name, marked] : rows) {
        if (marked->at(at)) {
            names.append(QString::fromLatin1(name));
        }
    }
    return names;
}

// pair.list is an index into `lists`, counted from 0, and is written as it stands beside the name:
// list 0 gives "avoidList": 0. An index past the end throws instead of naming a wrong list.
QJsonArray avoidedPairsJson(const std::vector<report::AvoidedPair>& pairs,
                            const std::vector<engine::AvoidList>& lists) {
    QJsonArray json;
    for (const report::AvoidedPair& pair : pairs) {
        json.append(QJsonObject{
            {"tableNr", pair.tableNr},
            {"avoidList", static_cast<qint64>(pair.list)},
            {"name", QString::fromStdString(report::displayText(lists.at(pair.list).name))}});
    }
    return json;
}

} // namespace

QByteArray comparisonText(const seeding::RoundPreview& preview, const report::Roster& players,
                          const QString& head) {
    return report::comparisonText(compared(preview, players), players, head).toUtf8();
}

QByteArray comparisonJson(const seeding::RoundPreview& preview, const report::Roster& players,
                          std::int32_t tournamentRef) {
    const report::SystemComparison comparison = compared(preview, players);
    QJsonArray systems;
    for (std::size_t i = 0; i < comparison.systems.size(); ++i) {
        const report::ComparedSystem& system = comparison.systems[i];
        QJsonObject entry{{"system", report::englishSystemName(system.system)},
                          {"pairs", system.figures.has_value()}};
        if (system.figures) {
            const QJsonObject figures = figuresJson(*system.figures);
            // The figures are copied into the entry itself, so they sit beside "system" and
            // "pairs" and not in an object of their own.
            for (auto field = figures.begin(); field != figures.end(); ++field) {
                entry.insert(field.key(), field.value());
            }
            // `i` must index comparison.systems and the marks alike; skipping systems that do not
            // pair would shift it, so they keep their place.
            entry.insert("best", bestJson(comparison.best, i));
            if (system.avoidedPairs) { // only while a list binds: as before without them
                entry.insert("avoidedPairs",
                             avoidedPairsJson(*system.avoidedPairs, preview.state.avoidLists));
            }
        } else {
            entry.insert("whyNot", system.whyNot);
        }
        systems.append(entry);
    }
    return QJsonDocument(QJsonObject{{"tournamentRef", tournamentRef}, {"systems", systems}})
               .toJson(QJsonDocument::Compact) +
           '\n';
}

ExitCode comparisonExitCode(const seeding::RoundPreview& preview) {
    // One success is enough. A preview with no systems falls through to NoPairing.
    for (const auto& [system, outcome] : preview.systems) {
        if (outcome.succeeded()) {
            return ExitCode::Ok;
        }
    }
    return ExitCode::NoPairing;
}

} // namespace zestawak::cli

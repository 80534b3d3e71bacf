#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The check's texts for the referee, in Polish. Players come in as the layouts name them
// ("nr 4 Paweł Grabowski"); the texts name no command, since the window shows them too.
namespace zestawak::round_check {

// "1", "1, 2, 4".
QString numberList(const std::vector<std::int32_t>& numbers);

QString missingPlayerMessage(const QString& player);
QString seatedTwiceMessage(const QString& player, const std::vector<std::int32_t>& tables);
QString seatedAgainstThemselvesMessage(const QString& player, std::int32_t table);
QString inactivePlayerMessage(std::int32_t table, const QString& player);
QString playerOutsideListMessage(std::int32_t table, const QString& player);
QString emptySeatMessage(std::int32_t table);
QString noTableNumberMessage(std::int32_t gameRef);
QString repeatedTableMessage(std::int32_t table);
// expectedPairs k: pairs at 1…k; withBye: and the bye at k + 1. The tables as they are.
QString tableOrderMessage(std::int32_t expectedPairs, bool withBye,
                          const std::vector<std::int32_t>& pairTables,
                          const std::vector<std::int32_t>& byeTables);
QString tooManyByesMessage(const std::vector<std::int32_t>& byeTables);
QString byeInEvenFieldMessage(std::int32_t table, std::int32_t activeCount);
QString noByeInOddFieldMessage(std::int32_t activeCount);
QString rematchMessage(std::int32_t table, const QString& first, const QString& second,
                       const std::vector<std::int32_t>& rounds);
// "Stół 3: nr 3 … i nr 7 … — para z listy unikania: Klub Łódź."
QString avoidedPairMessage(std::int32_t table, const QString& first, const QString& second,
                           const QString& mark);
// "nr 5 … gra przy stole 4, a ma stały stół 1."
QString fixedTableMessage(const QString& player, std::int32_t table, std::int32_t fixedTable);
QString byeRuleMessage(const QString& player, std::int32_t table, const QString& rulePlayer,
                       std::int32_t earlierByes);
QString chosenByeMessage(const QString& player, std::int32_t table, const QString& writtenAt,
                         const QString& rulePlayer, std::int32_t earlierByes);
QString ruleByeReason(std::int32_t earlierByes);
QString startRunMessage(std::int32_t table, const QString& player, std::int32_t run);
QString secondRunMessage(std::int32_t table, const QString& player, std::int32_t run);
QString resultsTypedMessage(const std::vector<std::int32_t>& tables);
// captions: the systems' as the window lists them.
QString equalSystemsMessage(const std::vector<QString>& captions);
QString noEqualSystemMessage();
// One system's line of a report: "Szwajcar: inaczej przy stołach 1, 3".
QString systemEqualLine(const QString& caption);
QString systemDiffersLine(const QString& caption, const std::vector<std::int32_t>& tables);
QString systemUnpairedLine(const QString& caption);

// What a report says of all the findings: "1 błąd, 2 odstępstwa" or that the round keeps the
// rules.
QString summaryMessage(std::size_t errors, std::size_t departures);
QString severityCaption(int severity); // "Błąd", "Odstępstwo", "Uwaga", by Severity's value

} // namespace zestawak::round_check

#pragma once

#include "database/connection.h"
#include "program_state.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::store {

// Sets programState.currentTournamentRef to the tournament at `position` of the tournament order
// (newest first, counted from 0). A negative position stands for the current item of the
// tournament list, asked afresh at every row through currentListIndex (-1: none current).
// Without a matching row the choice is left as it was; returns whether a row matched.
bool SelectTournament(database::Connection& connection, ProgramState& programState,
                      std::int32_t position, const std::function<int()>& currentListIndex = {});

// The two lines of the window's header. A line that the database gave no row for keeps its
// earlier text, so it is empty here.
struct TournamentHeader {
    std::optional<std::string> tournamentLine; // "turniej: " + name
    std::optional<std::string>
        roundLine; // "runda: " + highest round number, or "runda: Nie dodano"
};

// Each line is passed on as soon as it is read, so that a later error leaves the earlier line
// set, as the window expects.
struct HeaderSink {
    std::function<void(const std::string&)> setTournamentLine;
    std::function<void(const std::string&)> setRoundLine;
};

TournamentHeader ShowTournamentHeader(database::Connection& connection,
                                      const ProgramState& programState,
                                      const HeaderSink& sink = {});
// The same statements inside the caller's unit of work.
TournamentHeader ShowTournamentHeader(database::Transaction& transaction,
                                      const ProgramState& programState,
                                      const HeaderSink& sink = {});

// The tournament names, newest first; each is also passed to appendItem as it is read, so that
// an error leaves the items appended so far. The caller then makes item 0 current.
std::vector<std::string>
FillTournamentList(database::Connection& connection,
                   const std::function<void(const std::string&)>& appendItem = {});

// One tournament of the list, at its position (its index), newest first.
struct TournamentItem {
    std::int32_t ref = 0;
    std::string name;
};
// The whole list in one read, for choosing a tournament by position or name in our own code.
std::vector<TournamentItem> ReadTournaments(database::Connection& connection);
// The same statement inside the caller's unit of work.
std::vector<TournamentItem> ReadTournaments(database::Transaction& transaction);

// The number (NLP) of the tournament's latest round; none without a round.
std::optional<std::int32_t> ReadLatestRoundNumber(database::Transaction& transaction,
                                                  std::int32_t tournamentRef);

// Each player of the tournament, active or not: start number to tourPlayerRef.
std::map<std::int32_t, std::int32_t> ReadStartNumbers(database::Transaction& transaction,
                                                      std::int32_t tournamentRef);

} // namespace zestawak::store

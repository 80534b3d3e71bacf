#pragma once

#include "backend.h"
#include "database/connection.h"
#include "engine/game.h"
#include "engine/round_state.h"
#include "store/program_state.h"
#include "tournaments.h"

#include <memory>
#include <string>
#include <vector>

namespace zestawak::test {

// A pair of tournament 12 as the pairing writer takes it.
inline engine::Game pair(std::int32_t table, std::int32_t first, std::int32_t second) {
    return engine::Game{0, 12, 0, table, first, second};
}

// The statements a connection sends, as "channel text".
struct StatementLog {
    std::vector<std::string> lines;
    void attach(database::Connection& connection) {
        connection.setStatementObserver([this](const database::StatementEvent& event) {
            lines.push_back(std::string(database::channelName(event.channel)) + " " +
                            std::string(event.text));
        });
    }
};

} // namespace zestawak::test

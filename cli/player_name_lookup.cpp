/*
 * Fetches the players' names through an open session and passes each through displayText before
 * any caller sees it.
 */
#include "player_name_lookup.h"

#include "report/display_text.h"
#include "settings/database_alias.h"
#include "store/player_names.h"

#include <stdexcept>

namespace zestawak::cli {

std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session) {
    if (!session.playerNames) {
        return {};
    }
    try {
        // The one way names from the database reach the layouts: shown, never obeyed.
        std::map<std::int32_t, std::string> names =
            store::ReadPlayerNames(session.connection, session.state, *session.playerNames);
        // Bound by reference, so the cleaned text replaces the stored name while the keys stay as
        // read.
        for (auto& [ref, name] : names) {
            name = report::displayText(name);
        }
        return names;
    } catch (const store::PlayerNameSourceError& error) {
        // Only a mismatched name source is reworded here; other exceptions pass through unchanged.
        throw std::runtime_error(settings::playerNameKeyMismatch(session.aliasFile, error.what()));
    }
}

} // namespace zestawak::cli

#include "player_name_lookup.h"

#include "report/display_text.h"
#include "settings/database_alias.h"
#include "settings/messages.h"
#include "store/player_names.h"

#include <QTextStream>

namespace zestawak::cli {

namespace {

// The names the read gives, made safe to show; a key that does not fit the database in the
// alias file's words.
template <class Read>
std::map<std::int32_t, std::string> namesShown(const StoreSession& session, Read&& read) {
    if (!session.playerNames) {
        return {};
    }
    try {
        // The one way names from the database reach the layouts: shown, never obeyed.
        std::map<std::int32_t, std::string> names = read(*session.playerNames);
        for (auto& [ref, name] : names) {
            name = report::displayText(name);
        }
        return names;
    } catch (const store::PlayerNameSourceError& error) {
        // Only the names are left out; the command goes on by start numbers.
        QTextStream(stderr) << "zestawak-cli " << session.command << ": uwaga: "
                            << QString::fromStdString(settings::playerNameKeyMismatchMessage(
                                   session.aliasFile, error.what()))
                            << '\n';
        return {};
    }
}

} // namespace

std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session) {
    return namesShown(session, [&](const store::PlayerNameSource& source) {
        return store::ReadPlayerNames(session.connection, session.state, source);
    });
}

std::map<std::int32_t, std::string> readPlayerNames(StoreSession& session,
                                                    database::Transaction& reading) {
    return namesShown(session, [&](const store::PlayerNameSource& source) {
        return store::ReadPlayerNames(reading, session.state, source);
    });
}

} // namespace zestawak::cli

#pragma once

#include "database/connection.h"
#include "temp_directory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zestawak::test {

class PrivateServer;

enum class DatabaseCharset {
    Win1250, // as the manager program makes its databases
    None,    // an old database without a character set, holding Windows-1250 bytes
};

struct TournamentRow {
    std::int32_t ref = 0;
    std::string name; // UTF-8; stored in the database's own encoding
    std::string date; // "YYYY-MM-DD"; empty stores NULL
};

struct RoundRow {
    std::int32_t ref = 0;
    std::int32_t tournament = 0;
    std::int32_t number = 1; // NLP
    std::int32_t seededBySystem = 0;
};

struct PlayerRow {
    std::int32_t ref = 0;
    std::int32_t tournament = 0;
    std::int32_t startNr = 0;
    double rank = 100;
    double bigPoints = 0;
    std::int32_t smallPoints = 0;
    std::int32_t difference = 0; // NROZNICAMP
    std::int32_t games = 0;
    std::int32_t scalps = 0;
    bool active = true;
};

// Nullable columns are optional: none stores NULL.
struct GameRow {
    std::int32_t ref = 0;
    std::int32_t tournament = 0;
    std::int32_t round = 0;
    std::optional<std::int32_t> table = 1;
    std::optional<std::int32_t> player1 = 0;
    std::optional<std::int32_t> player2 = 0;
    std::optional<std::int32_t> score1 = 0;
    std::optional<std::int32_t> score2 = 0;
};

// The INSERT that stores one row, as TestDatabase::add runs it.
std::string insertStatement(const TournamentRow& row);
std::string insertStatement(const RoundRow& row);
std::string insertStatement(const PlayerRow& row);
std::string insertStatement(const GameRow& row);

// A fresh database with the manager's four tables, in a temporary folder of its own: opened
// in-process (embedded), or through a PrivateServer. Setup and inspection go through a
// connection of the fixture's own, opened and closed per call, so they never hold a
// transaction while the code under test runs.
class TestDatabase {
public:
    explicit TestDatabase(DatabaseCharset charset = DatabaseCharset::Win1250);
    TestDatabase(const PrivateServer& server, DatabaseCharset charset = DatabaseCharset::Win1250);

    const std::string& path() const { return path_; }
    // How the code under test reaches the database (connection character set WIN1250 unless told).
    database::ConnectionTarget target(std::string characterSet = "WIN1250") const;
    database::Credentials credentials() const { return credentials_; }
    database::LoginHandler login() const;
    database::Connection connect(database::ConnectionOptions options = {}) const;

    // Runs statements written in UTF-8 and commits; texts are stored in the database's encoding.
    void execute(std::string_view sql) const;
    void execute(const std::vector<std::string>& statements) const;
    // Rows of a SELECT with every value as text, "NULL" for null.
    std::vector<std::vector<std::string>> query(std::string_view sql) const;
    // Every row of the four tables, one line each, in key order: compare two to prove that
    // nothing changed.
    std::string snapshot() const;

    void add(const TournamentRow& row) const;
    void add(const RoundRow& row) const;
    void add(const PlayerRow& row) const;
    void add(const GameRow& row) const;

private:
    void create();
    void applySchema() const;
    database::Connection adminConnection() const;

    TempDirectory directory_;
    std::string path_;
    DatabaseCharset charset_;
    std::string host_;
    std::string port_;
    database::Credentials credentials_;
};

} // namespace zestawak::test

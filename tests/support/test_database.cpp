/*
 * Makes a throw-away Firebird database per object and gives tests the means to fill and inspect
 * it. Construction creates the file, then runs the schema over a connection, so a finished object
 * has its tables ready. Setup text is UTF-8: adminConnection picks the connection character set
 * and execute converts the bytes for a None database, and those two choices have to agree. execute
 * and query each open a connection of their own and commit before returning, so the code under
 * test can see the result at once.
 */
#include "test_database.h"

#include "database/client_library.h"
#include "database/database_error.h"
#include "database/windows1250.h"
#include "private_server.h"
#include "store/statements.h"

#include <firebird/Interface.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zestawak::test {

namespace {

// Doubles each apostrophe, as SQL needs inside a quoted literal: O'Neil becomes 'O''Neil'. Other
// characters pass through as they are, in UTF-8.
std::string sqlString(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// An empty optional becomes the SQL word NULL, while a held 0 is written as a number; the two are
// different values in the row.
std::string orNull(const std::optional<std::int32_t>& value) {
    return value ? store::sql::formatNumber(*value) : "NULL";
}

std::string real(double value) {
    return store::sql::formatNumber(store::sql::Real{value});
}

// Splits the schema at every semicolon, without looking at quotes or blocks, so the schema file
// must not have one inside a literal or a trigger body. Throws when the file cannot be opened.
std::vector<std::string> schemaStatements() {
    std::ifstream in(ZESTAWAK_SCHEMA_FILE);
    if (!in) {
        throw std::runtime_error("cannot read " + std::string(ZESTAWAK_SCHEMA_FILE));
    }
    std::string text, line;
    while (std::getline(in, line)) {
        // Whole-line comments go before the split, since a semicolon in one would cut a statement
        // in two. Only dashes in the first column count; an indented comment stays in the text.
        if (!line.starts_with("--")) {
            text += line + '\n';
        }
    }
    std::vector<std::string> statements;
    std::istringstream parts(text);
    std::string statement;
    while (std::getline(parts, statement, ';')) {
        // What follows the last semicolon may be just a line end; such blank pieces are no
        // statements for the server.
        if (statement.find_first_not_of(" \n\r\t") != std::string::npos) {
            statements.push_back(statement);
        }
    }
    return statements;
}

} // namespace

// directory_ is declared before path_, so the folder exists when the path is made from it. host_
// and port_ stay empty here.
TestDatabase::TestDatabase(DatabaseCharset charset)
    : directory_("zestawak-db"), path_((directory_.path() / "test.fdb").string()),
      charset_(charset), credentials_{"SYSDBA", "masterkey"} {
    create();
    applySchema();
}

// The path is the one the server uses for the file. No reference to the PrivateServer is kept, but
// later connections go to its host and port, so it has to keep running as long as the database is
// used.
TestDatabase::TestDatabase(const PrivateServer& server, DatabaseCharset charset)
    : directory_("zestawak-db"), path_(server.serverPath(directory_.path() / "test.fdb")),
      charset_(charset), host_(server.host()), port_(server.port()),
      credentials_(server.credentials()) {
    create();
    applySchema();
}

database::ConnectionTarget TestDatabase::target(std::string characterSet) const {
    return database::ConnectionTarget{path_, host_, port_, std::move(characterSet)};
}

// The handler holds its own copy of the credentials, so it may outlive this object.
database::LoginHandler TestDatabase::login() const {
    return [credentials = credentials_] { return credentials; };
}

database::Connection TestDatabase::connect(database::ConnectionOptions options) const {
    return database::Connection(target(), login(), options);
}

database::Connection TestDatabase::adminConnection() const {
    // UTF-8 in, transliterated by the server; a NONE database takes the bytes as they come.
    return database::Connection(target(charset_ == DatabaseCharset::None ? "NONE" : "UTF8"),
                                login());
}

// Builds the parameter block, creates the file and detaches. Firebird errors reach the caller as
// std::runtime_error with the path and Firebird's own message, and both ways out give back the
// block, the provider and the status.
void TestDatabase::create() {
    using namespace Firebird;
    IMaster* master = database::master();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, credentials_.user.c_str());
        dpb->insertString(&status, isc_dpb_password, credentials_.password.c_str());
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        dpb->insertString(&status, isc_dpb_set_db_charset,
                          charset_ == DatabaseCharset::None ? "NONE" : "WIN1250");
        // This Connection is made for its databaseName alone and is not opened: the file does not
        // exist yet.
        const std::string name = database::Connection(target(), {}).databaseName();
        IAttachment* attachment = provider->createDatabase(
            &status, name.c_str(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        // createDatabase leaves its caller attached; applySchema then comes in over a new
        // connection.
        attachment->detach(&status);
        dpb->dispose();
        provider->release();
        status.dispose();
    } catch (const FbException& error) {
        char message[2048];
        master->getUtilInterface()->formatStatus(message, sizeof message, error.getStatus());
        if (dpb) {
            dpb->dispose();
        }
        provider->release();
        status.dispose();
        throw std::runtime_error("cannot create the test database " + path_ + ": " + message);
    }
}

void TestDatabase::applySchema() const {
    execute(schemaStatements());
}

void TestDatabase::execute(std::string_view sql) const {
    execute(std::vector<std::string>{std::string(sql)});
}

// One transaction for the whole list, in the given order: if a statement throws, commit is not
// reached.
void TestDatabase::execute(const std::vector<std::string>& statements) const {
    database::Connection connection = adminConnection();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    for (const std::string& statement : statements) {
        if (charset_ == DatabaseCharset::None) {
            // The whole statement is converted, keywords included, which as ASCII stay the same
            // bytes. 'Łódź' shrinks from 7 bytes to 4 between the quotes; a character that
            // Windows-1250 lacks gives no value and ends the call.
            const auto bytes = database::utf8ToWindows1250(statement);
            if (!bytes) {
                throw std::invalid_argument("not Windows-1250 text: " + statement);
            }
            transaction.execute(*bytes);
        } else {
            transaction.execute(statement);
        }
    }
    transaction.commit();
}

std::vector<std::vector<std::string>> TestDatabase::query(std::string_view sql) const {
    database::Connection connection = adminConnection();
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    std::vector<std::vector<std::string>> rows;
    {
        // The result set lives in this inner block so that it is gone before the commit.
        database::ResultSet result = transaction.open(sql);
        const auto columns = result.columnNames();
        for (; !result.eof(); result.next()) {
            std::vector<std::string> row;
            for (const auto& column : columns) {
                const database::FieldValue value = result.field(column);
                row.push_back(value.isNull() ? "NULL" : value.asText());
            }
            rows.push_back(std::move(row));
        }
    }
    transaction.commit();
    return rows;
}

std::string TestDatabase::snapshot() const {
    std::string text;
    for (const auto& [table, key] :
         {std::pair{"TOURNAMENT", "LTOURNAMENTREF"}, std::pair{"ROUND", "LROUNDREF"},
          std::pair{"TOUR_PLAYER", "LTOURPLAYERREF"}, std::pair{"GAME", "LGAMEREF"}}) {
        // Each table is read in a transaction of its own, so nothing may write between them. The
        // key order makes equal contents give equal text.
        for (const auto& row : query(std::string("SELECT * FROM ") + table + " ORDER BY " + key)) {
            text += table;
            for (const auto& value : row) {
                text += '|' + value;
            }
            text += '\n';
        }
    }
    return text;
}

std::string insertStatement(const TournamentRow& row) {
    return "INSERT INTO TOURNAMENT (LTOURNAMENTREF, SOPIS, DATA) VALUES (" +
           store::sql::formatNumber(row.ref) + ", " + sqlString(row.name) + ", " +
           (row.date.empty() ? std::string("NULL") : "DATE " + sqlString(row.date)) + ")";
}

std::string insertStatement(const RoundRow& row) {
    return "INSERT INTO ROUND (LROUNDREF, LTOURNAMENTREF, NLP, BSYSTEM) VALUES (" +
           store::sql::formatNumber(row.ref) + ", " + store::sql::formatNumber(row.tournament) +
           ", " + store::sql::formatNumber(row.number) + ", " +
           store::sql::formatNumber(row.seededBySystem) + ")";
}

std::string insertStatement(const PlayerRow& row) {
    using store::sql::formatNumber;
    return "INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR, "
           "DAKTRANK, DDP, NMP, "
           "NROZNICAMP, NGRY, NSKALPY) VALUES (" +
           database::sql::formatNumber(row.ref) + ", " +
           database::sql::formatNumber(row.tournament) + ", " + (row.active ? "1" : "0") + ", " +
           database::sql::formatNumber(row.startNr) + ", " + real(row.rank) + ", " +
           real(row.bigPoints) + ", " + database::sql::formatNumber(row.smallPoints) + ", " +
           database::sql::formatNumber(row.difference) + ", " +
           database::sql::formatNumber(row.games) + ", " + database::sql::formatNumber(row.scalps) +
           ")";
}

std::string insertStatement(const GameRow& row) {
    using store::sql::formatNumber;
    return "INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, LTOURPLAYERREF1, "
           "LTOURPLAYERREF2, "
           "NSCOREPLAYER1, NSCOREPLAYER2) VALUES (" +
           database::sql::formatNumber(row.ref) + ", " +
           database::sql::formatNumber(row.tournament) + ", " +
           database::sql::formatNumber(row.round) + ", " + orNull(row.table) + ", " +
           orNull(row.player1) + ", " + orNull(row.player2) + ", " + orNull(row.score1) + ", " +
           orNull(row.score2) + ")";
}

void TestDatabase::add(const TournamentRow& row) const {
    execute(insertStatement(row));
}
void TestDatabase::add(const RoundRow& row) const {
    execute(insertStatement(row));
}
void TestDatabase::add(const PlayerRow& row) const {
    execute(insertStatement(row));
}
void TestDatabase::add(const GameRow& row) const {
    execute(insertStatement(row));
}

} // namespace zestawak::test

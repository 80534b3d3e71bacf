/*
 * Opens a Firebird connection and runs statements on it through transactions and result sets.
 * Opening checks the file or host, asks for the login, attaches, and turns a failure into the
 * error type that fits it. A transaction works on the connection's attachment through a plain
 * pointer to the Connection, which must therefore stay open and at the same address while
 * statements run. A result set owns its cursor, its column descriptions and a single row buffer
 * that each fetch overwrites.
 */
#include "connection.h"

#include "bounded_attach.h"
#include "client_library.h"
#include "database_error.h"
#include "echo/echoed.h"
#include "firebird_status.h"
#include "handles.h"
#include "messages.h"
#include "statement_text.h"
#include "termination/termination_signals.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <firebird/Interface.h>
#include <memory>
#include <utility>
#include <vector>

namespace zestawak::database {

namespace {

// Overwrites the characters first, since clear alone only shortens the string and leaves them in
// memory.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// The bundled engine refuses a file of any other on-disk structure with a text that misleads
// ("found 12.1, support 12.2"): said before the attach, which leaves the file untouched. On
// Windows no engine is bundled: a local server, whatever it opens, is asked.
void requireEngineOnDiskStructure(const ConnectionTarget& target, const RefusalWords& words) {
#ifdef _WIN32
    (void)target;
    (void)words;
#else
    if (!target.host.empty()) {
        return;
    }
    const std::optional<OnDiskStructure> found = readOnDiskStructure(target.database);
    // When no structure could be read the attach goes ahead, and any failure is reported from
    // there.
    if (found && *found != kEngineOnDiskStructure) {
        // The user stays empty in these facts, because the check runs before the login is asked
        // for.
        RefusalFacts facts{AttachRefusal::OtherOnDiskStructure, target, {}, found};
        // The message is built before the facts are moved into the error, as the words are made
        // from them.
        const std::string message = words(facts);
        throw AttachRefusedError(std::move(facts), message);
    }
#endif
}

// The engine's version as an info item gives it: a count, then counted texts; the first is the
// client's or the engine's, the last the server's.
std::string lastCountedText(const unsigned char* item, std::size_t length) {
    std::string last;
    if (length < 1) {
        return last;
    }
    // Byte 0 is the count, so the texts start at 1. The bytes 2, 3, 'a', 'b', 'c', 2, 'd', 'e'
    // give "abc" with `at` going from 1 to 5, then "de" with `at` going to 8, and "de" is
    // returned.
    std::size_t at = 1;
    for (unsigned count = item[0]; count > 0 && at < length; --count) {
        const std::size_t textLength = item[at];
        // A text that would run past the item ends the walk, and the last whole one is kept.
        if (at + 1 + textLength > length) {
            break;
        }
        last.assign(reinterpret_cast<const char*>(item + at + 1), textLength);
        at += 1 + textLength;
    }
    return last;
}

// host/port:database, as the client library takes it; the path alone for the engine's own file.
std::string databaseNameOf(const ConnectionTarget& target) {
    if (target.host.empty()) {
        return target.database;
    }
    std::string name = target.host;
    if (!target.port.empty()) {
        name += '/' + target.port;
    }
    return name + ':' + target.database;
}

// The attach's parameter block: the login, the texts' character set and the bound on a
// server's first answer. The password does not outlive it in `credentials`.
std::vector<unsigned char> attachParameters(Credentials credentials, const ConnectionTarget& target,
                                            const ConnectionOptions& options) {
    Status status;
    Firebird::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(
        &status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.check();
    if (!credentials.user.empty()) {
        dpb->insertString(&status, isc_dpb_user_name, credentials.user.c_str());
    }
    if (!credentials.password.empty()) {
        dpb->insertString(&status, isc_dpb_password, credentials.password.c_str());
    }
    // Only this copy is wiped here. The block returned below still holds the password until
    // AttachCall::run overwrites it.
    wipe(credentials.password);
    // The manager's texts are Windows-1250 whatever the database declares.
    const std::string characterSet = target.characterSet.empty() ? "WIN1250" : target.characterSet;
    dpb->insertString(&status, isc_dpb_lc_ctype, characterSet.c_str());
    // Bounds the wait for a server's first answer once connected (not the TCP connect itself).
    dpb->insertInt(&status, isc_dpb_connect_timeout,
                   static_cast<int>(options.connectTimeout.count()));
    std::vector<unsigned char> parameters;
    if (!status.failed()) {
        const unsigned char* buffer = dpb->getBuffer(&status);
        const unsigned length = dpb->getBufferLength(&status);
        if (!status.failed()) {
            // Copied out, because the buffer belongs to the builder and goes with it at dispose.
            parameters.assign(buffer, buffer + length);
        }
    }
    // Disposed before the check, which may throw and would then leave the builder unfreed.
    dpb->dispose();
    status.check();
    return parameters;
}

// The timeout that applied and the time the attach really took; explainFailedAttach compares them
// to tell a silent server from one that refused at once.
struct AttachTiming {
    std::chrono::seconds bound;
    std::chrono::steady_clock::duration taken;
};

// A failed attach said as the referee can act on it: a server that did not answer in time, a
// refusal in its own words, no database file, or the client library's text.
[[noreturn]] void throwAttachFailure(Status& attached, const ConnectionTarget& target,
                                     const std::string& user, const RefusalWords& words,
                                     const AttachTiming& timing) {
    const Firebird::CheckStatusWrapper& failure = *&attached;
    // The explanations are tried from the most particular to the most general, and the first that
    // fits throws. A silent server must come before the refusals, so that its own words are used
    // rather than the client library's text alone.
    if (std::string explained = explainFailedAttach(failure, target, timing.bound, timing.taken);
        !explained.empty()) {
        throw DatabaseError(explained + kServerSaidMessage + attached.text());
    }
    if (const std::optional<AttachRefusal> refusal = refusalOf(failure, target)) {
        RefusalFacts facts{*refusal, target, user, {}};
        // Only a file named without a host can be read from here; for a server's file `found`
        // stays empty.
        if (*refusal == AttachRefusal::OtherOnDiskStructure && target.host.empty()) {
            facts.found = readOnDiskStructure(target.database);
        }
        const std::string message = words(facts) + kServerSaidMessage + attached.text();
        throw AttachRefusedError(std::move(facts), message);
    }
    const std::string name = echo::echoed(databaseNameOf(target));
    if (foundNoDatabaseFile(failure)) {
        throw NoDatabaseFileError(connectFailedMessage(name) + attached.text());
    }
    attached.check(connectFailedMessage(name));
    // The check above throws when the status holds a failure; this line keeps the promise of not
    // returning if it does not.
    throw DatabaseError(connectFailedMessage(name));
}

} // namespace

std::string defaultRefusalWords(const RefusalFacts& facts) {
    return refusalMessage(facts) + " " + refusalTodoMessage(facts);
}

std::string_view channelName(QueryChannel channel) {
    return channel == QueryChannel::q3 ? "q3" : "q2";
}

// The number compared is the transaction's own count, so an observer that sees several
// transactions runs the action in each one that gets to statement n.
StatementObserver runAfterStatement(int n, std::function<void()> action) {
    return [n, action = std::move(action)](const StatementEvent& event) {
        if (event.number == n) {
            action();
        }
    };
}

// --- Connection -----------------------------------------------------------------------------

Connection::Connection(ConnectionTarget target, LoginHandler login, ConnectionOptions options)
    : target_(std::move(target)), login_(std::move(login)), options_(options) {}

Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

std::string Connection::databaseName() const {
    return databaseNameOf(target_);
}

bool Connection::isOpen() const {
    return attachment_ != nullptr;
}

void Connection::open() {
    if (attachment_) {
        if (attachment_->alive()) {
            return;
        }
        // A dead attachment stays dead: open a new one, with a new login.
        attachment_.reset();
    }
    const RefusalWords& words = refusalWords_ ? refusalWords_ : RefusalWords(defaultRefusalWords);
    // Both checks come before the login, so nobody is asked for a password to a file or host that
    // cannot be used.
    requireEngineOnDiskStructure(target_, words);
    requireHostAnswers(target_, options_.connectTimeout);
    Credentials credentials = login_ ? login_() : Credentials{};
    // Kept for the refusal's facts, since the credentials are moved into the parameter block
    // below.
    const std::string user = credentials.user;
    auto state = std::make_unique<detail::AttachmentState>();
    state->provider = master()->getDispatcher();
    const std::string name = databaseName();
    // Started after the login handler has returned, so the time somebody spends typing a password
    // does not count towards the time a server took to answer.
    const auto started = std::chrono::steady_clock::now();
    auto call = std::make_shared<AttachCall>(
        state->provider, name, attachParameters(std::move(credentials), target_, options_));
    // When the bound runs out attachWithin throws and `state` is dropped here, while the stuck
    // thread goes on with the provider reference held by its call.
    if (target_.host.empty()) {
        // The client library bounds a server's attach; nothing bounds the engine's own.
        call = attachWithin(std::move(call), target_, options_.connectTimeout);
    } else {
        // Stored in the call at once, so that its destructor detaches the attachment if something
        // below throws.
        call->attachment = call->run();
    }
    // The first attach put the client library's own SIGINT / SIGTERM handlers in front, which
    // shut its engine down under this thread; the program's own end takes their place again.
    termination::keepTerminationSignals();
    if (call->status.failed()) {
        throwAttachFailure(
            call->status, target_, user, words,
            AttachTiming{options_.connectTimeout, std::chrono::steady_clock::now() - started});
    }
    // Taken out of the call, whose destructor would otherwise detach the connection just opened.
    state->attachment = std::exchange(call->attachment, nullptr);
    // Set last: a failure anywhere above leaves the connection closed rather than half open.
    attachment_ = std::move(state);
}

void Connection::close() {
    attachment_.reset();
}

Transaction Connection::startTransaction(Isolation isolation) {
    if (!attachment_) {
        throw DatabaseError(kConnectionNotOpenMessage);
    }
    return Transaction(*this, isolation);
}

void Connection::setStatementObserver(StatementObserver observer) {
    observer_ = std::move(observer);
}

void Connection::setRefusalWords(RefusalWords words) {
    refusalWords_ = std::move(words);
}

ServerFacts Connection::serverFacts() const {
    if (!attachment_) {
        throw DatabaseError(kConnectionNotOpenMessage);
    }
    const unsigned char items[] = {isc_info_firebird_version, isc_info_ods_version,
                                   isc_info_ods_minor_version, isc_info_end};
    std::vector<unsigned char> answer(1024);
    Status status;
    attachment_->attachment->getInfo(&status, sizeof items, items,
                                     static_cast<unsigned>(answer.size()), answer.data());
    status.check();
    ServerFacts facts;
    OnDiskStructure structure;
    int parts = 0;
    // Each item is a tag byte, two length bytes and the value. The loop needs those three bytes in
    // the buffer before it reads them, and stops at isc_info_end.
    for (std::size_t at = 0; at + 3 <= answer.size() && answer[at] != isc_info_end;) {
        const unsigned char item = answer[at];
        // The low byte comes first: length bytes 4 and 1 mean 4 + 256 = 260.
        const std::size_t length = answer[at + 1] | (std::size_t{answer[at + 2]} << 8);
        const unsigned char* value = answer.data() + at + 3;
        if (at + 3 + length > answer.size()) {
            break;
        }
        if (item == isc_info_firebird_version) {
            facts.serverVersion = lastCountedText(value, length);
        } else if (item == isc_info_ods_version || item == isc_info_ods_minor_version) {
            int number = 0;
            // Also low byte first: the bytes 1 and 2 make 1 + 512 = 513. Bytes after the fourth
            // are ignored, as they would not fit the int.
            for (std::size_t i = 0; i < length && i < 4; ++i) {
                number |= value[i] << (8 * i);
            }
            (item == isc_info_ods_version ? structure.major : structure.minor) = number;
            ++parts;
        }
        at += 3 + length;
    }
    // Both the major and the minor number must have come; with only one of them the structure
    // stays unset rather than half filled.
    if (parts == 2) {
        facts.structure = structure;
    }
    return facts;
}

// --- Transaction ----------------------------------------------------------------------------

Transaction::Transaction(Connection& connection, Isolation isolation)
    : connection_(&connection), state_(std::make_unique<detail::TransactionState>()) {
    Status status;
    Firebird::IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(
        &status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.check();
    // Read committed lets each statement see what others have committed meanwhile, and rec_version
    // reads the last committed version of a row that somebody is changing. The other branch gives
    // one unchanging view from the start of the transaction, read-only or writable.
    if (isolation == Isolation::ReadCommitted) {
        tpb->insertTag(&status, isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    } else {
        tpb->insertTag(&status,
                       isolation == Isolation::SnapshotReadOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_concurrency);
    }
    // The two go together: a lock conflict is waited for, but no longer than the timeout in
    // seconds.
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertInt(&status, isc_tpb_lock_timeout,
                   static_cast<int>(connection.options_.lockTimeout.count()));
    if (!status.failed()) {
        // The attachment is not tested here; Connection::startTransaction has refused a closed
        // connection before constructing this.
        state_->transaction = connection.attachment_->attachment->startTransaction(
            &status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    }
    tpb->dispose();
    status.check();
}

Transaction::~Transaction() = default; // TransactionState rolls back what is still active
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;

bool Transaction::isActive() const {
    // The state itself is null in a transaction that has been moved from.
    return state_ && state_->transaction;
}

void Transaction::reportStatement(QueryChannel channel, std::string_view sql) {
    // Counted with or without an observer, so one set later still gets the right number. Callers
    // get here only after their status check, so a failed statement takes no number.
    ++statementCount_;
    if (connection_->observer_) {
        connection_->observer_(StatementEvent{statementCount_, channel, sql});
    }
}

void Transaction::execute(std::string_view sql, QueryChannel channel) {
    if (!isActive()) {
        throw DatabaseError(kTransactionNotOpenMessage);
    }
    // The length passed below is 0, which tells Firebird that the text ends with a null character.
    // A string_view does not promise one, hence the copy.
    const std::string text(sql);
    Status status(connection_->options_.lockTimeout, connection_->attachment_->attachment);
    connection_->attachment_->attachment->execute(&status, state_->transaction, 0, text.c_str(),
                                                  SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                                                  nullptr);
    status.checkStatement(sql);
    reportStatement(channel, sql);
}

ResultSet Transaction::open(std::string_view sql, QueryChannel channel) {
    if (!isActive()) {
        throw DatabaseError(kTransactionNotOpenMessage);
    }
    const std::string text(sql);
    auto cursor = std::make_unique<detail::CursorState>();
    cursor->lockTimeout = connection_->options_.lockTimeout;
    // Kept so that field can name the table when a column is missing.
    cursor->sql = text;
    cursor->attachment = connection_->attachment_->attachment;
    Status status(cursor->lockTimeout, cursor->attachment);
    cursor->statement = connection_->attachment_->attachment->prepare(
        &status, state_->transaction, 0, text.c_str(), SQL_DIALECT_V6,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.checkStatement(sql);
    cursor->metadata = cursor->statement->getOutputMetadata(&status);
    status.check();
    const unsigned count = cursor->metadata->getCount(&status);
    status.check();
    for (unsigned i = 0; i < count; ++i) {
        Column column;
        column.name = cursor->metadata->getAlias(&status, i);
        // The lowest bit only says that the column may be null: 449 becomes 448, SQL_VARYING, and
        // decoding has one type to deal with instead of two.
        column.type = cursor->metadata->getType(&status, i) & ~1u;
        column.offset = cursor->metadata->getOffset(&status, i);
        column.nullOffset = cursor->metadata->getNullOffset(&status, i);
        column.length = cursor->metadata->getLength(&status, i);
        column.scale = cursor->metadata->getScale(&status, i);
        column.charset = cursor->metadata->getCharSet(&status, i);
        status.check();
        cursor->columns.push_back(std::move(column));
    }
    // One row's worth of buffer, laid out by the same metadata that gave the offsets above and
    // that the cursor is opened with.
    cursor->row.resize(cursor->metadata->getMessageLength(&status));
    status.check();
    cursor->cursor = cursor->statement->openCursor(&status, state_->transaction, nullptr, nullptr,
                                                   cursor->metadata, 0);
    status.check();
    ResultSet result(std::move(cursor));
    // Reported once the cursor is open but before the first row is read, so an observer's action
    // runs ahead of that fetch and of any lock it takes.
    reportStatement(channel, sql);
    // Reading the first row now makes the end of an empty result known before the caller asks for
    // a field.
    result.fetch();
    return result;
}

void Transaction::commit() {
    if (!isActive()) {
        throw DatabaseError(kTransactionNotOpenMessage);
    }
    Status status;
    state_->transaction->commit(&status);
    // A failed commit throws here with the pointer still set, so the transaction counts as active
    // and can still be rolled back.
    status.check({}, Stage::Commit);
    state_->transaction = nullptr; // a successful commit releases the interface
}

void Transaction::rollback() {
    // Unlike commit, this accepts a transaction that has already ended, so cleanup code can call
    // it without asking first.
    if (!isActive()) {
        return;
    }
    Status status;
    state_->transaction->rollback(&status);
    if (status.failed()) {
        // A failed rollback does not release the interface, so that is done here. The pointer is
        // cleared before the check throws, which leaves the transaction inactive either way.
        state_->transaction->release();
        state_->transaction = nullptr;
        status.check();
    }
    state_->transaction = nullptr;
}

// --- ResultSet ------------------------------------------------------------------------------

ResultSet::ResultSet(std::unique_ptr<detail::CursorState> state) : state_(std::move(state)) {}
ResultSet::~ResultSet() = default;
ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;

void ResultSet::fetch() {
    if (!state_ || !state_->cursor) {
        eof_ = true;
        return;
    }
    // A locking read locks each row as it is fetched.
    Status status(state_->lockTimeout, state_->attachment);
    const int result = state_->cursor->fetchNext(&status, state_->row.data());
    status.check();
    // Errors have been thrown by now, so any other result means that there are no more rows.
    if (result != Firebird::IStatus::RESULT_OK) {
        eof_ = true;
        return;
    }
    eof_ = false;
}

void ResultSet::next() {
    // Once the end is reached, further calls do nothing.
    if (!eof_) {
        fetch();
    }
}

FieldValue ResultSet::field(std::string_view name) const {
    const auto& columns = state_->columns;
    // If two columns share a name, the first one in the select list is taken.
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& column) {
        return sameName(column.name, name);
    });
    // Tested before the end of the result, so a column missing from the schema is reported even
    // when the query returned no rows.
    if (found == columns.end()) {
        const std::string table = sql::firstTableOfStatement(state_->sql);
        if (table.empty()) {
            throw DatabaseError(noSuchColumnMessage(name));
        }
        // "SELECT *" of a table without the column: the schema differs.
        std::string column(name);
        for (char& c : column) {
            // toupper is undefined for negative values, which a plain char can hold for bytes
            // above 127.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        throw SchemaMismatchError(table, column, missingColumnMessage(table, column));
    }
    if (eof_) {
        throw DatabaseError(noCurrentRowMessage(name));
    }
    return FieldValue(found->name, decode(*found, state_->row.data()));
}

std::vector<std::string> ResultSet::columnNames() const {
    std::vector<std::string> names;
    for (const Column& column : state_->columns) {
        names.push_back(column.name);
    }
    return names;
}

void ResultSet::close() {
    if (state_) {
        state_->close();
    }
    // Set as well, so that a later next does not try to fetch from the closed cursor.
    eof_ = true;
}

} // namespace zestawak::database

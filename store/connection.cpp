/*
 * Connects to a Firebird server through its object interfaces and runs SQL in explicit
 * transactions. Connection::open attaches to the database, startTransaction needs that attachment,
 * and Transaction::open returns a ResultSet already standing on its first row, whose fields are
 * decoded from one raw row buffer. Failures are gathered in a Status, whose check() turns them
 * into exceptions. The Firebird handles belong to the state structs in detail, whose destructors
 * close, roll back or detach what is still held. A Transaction keeps a plain pointer to its
 * Connection, which must therefore neither move nor be destroyed while the transaction is running
 * statements.
 */
#include "connection.h"

#include "database_error.h"

#include <algorithm>
#include <cstring>
#include <firebird/Interface.h>
#include <iterator>
#include <utility>

namespace zestawak::store {

namespace {

// Fetched once, on first use, and shared by the whole process; it belongs to the client library
// and is not released here.
Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

// Where a failed call was: a commit that fails on a lost connection may have been carried out.
enum class Stage { Statement, Commit };

// Another transaction holds or has just changed a row that a statement had to change.
constexpr ISC_STATUS kRowsInUseCodes[] = {isc_lock_conflict, isc_deadlock, isc_update_conflict,
                                          isc_lock_timeout};
// The server process or the network went away under an open attachment.
constexpr ISC_STATUS kConnectionLostCodes[] = {
    isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
    isc_conn_lost,     isc_att_shutdown, isc_shutdown};

constexpr const char* kRowsInUseMessage =
    "Wiersze tej rundy (jej gry, pauzę lub punkty graczy) zmienia w tej chwili inny program – "
    "zapewne program turniejowy ma otwartą, niezatwierdzoną edycję rundy albo wpisywanie wyników. "
    "Zamknij tam tę edycję (zapisz albo anuluj zmiany) i spróbuj ponownie. Nic nie zostało "
    "zapisane.";
constexpr const char* kLostMessage =
    "Połączenie z serwerem bazy danych zostało przerwane (serwer zatrzymano albo zawiodła sieć). "
    "Niezatwierdzone zmiany przepadły, więc w bazie nic się nie zmieniło. Sprawdź, czy serwer "
    "działa, i spróbuj ponownie.";
constexpr const char* kLostAtCommitMessage =
    "Połączenie z serwerem bazy danych przerwało się w chwili zatwierdzania zmian, więc nie "
    "wiadomo, czy zostały zapisane. Sprawdź rundę w programie turniejowym; rundę można rozstawić "
    "ponownie.";
constexpr const char* kServerSaid = "\n\nKomunikat serwera:\n";

// One status vector for one call; every call is followed by check().
class Status {
public:
    Status() : status_(master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    // Lets a call take &status directly, as Firebird expects. For the same reason the address of a
    // Status object itself cannot be had with a plain &.
    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    // Only errors count; a status that carries nothing but warnings is a success.
    bool failed() const { return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }

    // The server's whole message, every line of the status vector.
    std::string text() {
        std::string buffer(4096, '\0');
        const unsigned length = master()->getUtilInterface()->formatStatus(
            buffer.data(), static_cast<unsigned>(buffer.size()), &wrapper_);
        // Takes the shorter of the reported length and the text up to the first zero, so that the
        // zeros filling the rest of the buffer do not get into the message.
        buffer.resize(std::min<std::size_t>(length, std::strlen(buffer.c_str())));
        while (!buffer.empty() && (buffer.back() == '\n' || buffer.back() == ' ')) {
            buffer.pop_back();
        }
        return buffer.empty() ? std::string("Nieznany błąd bazy danych") : buffer;
    }

    // With a context (the opening of a connection) the error is that context's; otherwise a
    // lost connection or a row held by another transaction is said in words a user can act on,
    // with the server's text after them.
    void check(std::string_view context = {}, Stage stage = Stage::Statement) {
        if (!failed()) {
            return;
        }
        // The text and the codes must be read before init() empties the status vector.
        const std::string serverText = text();
        const bool rowsInUse = hasAnyError(kRowsInUseCodes);
        const bool connectionLost = hasAnyError(kConnectionLostCodes);
        // Leaves the status empty for its next use, although this function is about to throw.
        wrapper_.init();
        if (!context.empty()) {
            throw DatabaseError(std::string(context) + serverText);
        }
        // Tested before the row conflict: when the vector holds codes of both kinds, the lost
        // connection is what the caller is told.
        if (connectionLost) {
            throw ConnectionLostError(
                std::string(stage == Stage::Commit ? kLostAtCommitMessage : kLostMessage) +
                kServerSaid + serverText);
        }
        if (rowsInUse) {
            throw RowsInUseError(std::string(kRowsInUseMessage) + kServerSaid + serverText);
        }
        throw DatabaseError(serverText);
    }

private:
    // Whether any error code of the status vector is one of codes.
    template <std::size_t N> bool hasAnyError(const ISC_STATUS (&codes)[N]) {
        // The vector is a run of tagged items ended by isc_arg_end: a tag and one value, or for a
        // counted string a tag and two values. With gds, code, string, pointer, gds, code, end the
        // tags are at 0, 2 and 4. A wrong step would take a value for a tag and could run past the
        // end.
        const intptr_t* item = wrapper_.getErrors();
        while (item && *item != isc_arg_end) {
            const intptr_t tag = *item++;
            if (tag == isc_arg_gds &&
                std::find(std::begin(codes), std::end(codes), *item) != std::end(codes)) {
                return true;
            }
            item += tag == isc_arg_cstring ? 2 : 1; // a counted string has its length and its text
        }
        return false;
    }

    // Must be declared before wrapper_, which is constructed from it.
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// clear() alone would only set the length to 0 and leave the characters in memory, so they are
// overwritten first.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// Copies the bytes because a position in the row buffer need not be aligned for T, and reading it
// through a cast pointer would be undefined.
template <typename T> T readAs(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;

// Where one output column lies in the row buffer and how to read it. Offsets are in bytes from the
// start of the row, and type is kept without its nullable bit. The scale is a power of ten: with
// -2 a stored 1250 means 12.50.
struct Column {
    std::string name;
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
};

// Only A to Z are folded, so other letters must agree byte for byte. Names of different length
// never match.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

FieldValue::Value decode(const Column& column, const unsigned char* row) {
    // A non-zero indicator means NULL. It has to be tested first, since the bytes of a NULL value
    // mean nothing.
    if (readAs<short>(row + column.nullOffset) != 0) {
        return FieldValue::Null{};
    }
    const unsigned char* at = row + column.offset;
    // Only labels the bytes, which are passed on unconverted. Every other character set, none
    // included, is taken as Windows-1250.
    const TextEncoding encoding =
        column.charset == kCharsetUtf8 || column.charset == kCharsetUnicodeFss
            ? TextEncoding::Utf8
            : TextEncoding::Windows1250;
    switch (column.type) {
    case SQL_VARYING: {
        // The text follows its two-byte length, hence at + 2; it may contain zeros and is not
        // ended by one.
        const auto length = readAs<unsigned short>(at);
        return FieldValue::Text{std::string(reinterpret_cast<const char*>(at + 2), length),
                                encoding};
    }
    case SQL_TEXT: {
        std::string bytes(reinterpret_cast<const char*>(at), column.length);
        // CHAR columns are padded with spaces to their full length. For a text of spaces alone
        // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole string is erased.
        bytes.erase(bytes.find_last_not_of(' ') + 1);
        return FieldValue::Text{std::move(bytes), encoding};
    }
    case SQL_SHORT:
        return FieldValue::Integer{readAs<std::int16_t>(at), column.scale};
    case SQL_LONG:
        return FieldValue::Integer{readAs<std::int32_t>(at), column.scale};
    case SQL_INT64:
        return FieldValue::Integer{readAs<std::int64_t>(at), column.scale};
    case SQL_BOOLEAN:
        return FieldValue::Integer{*at != 0 ? 1 : 0, 0};
    case SQL_FLOAT:
        return static_cast<double>(readAs<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAs<double>(at);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        unsigned year = 0, month = 0, day = 0;
        // A timestamp begins with its date, so the same read serves both types; the time of day is
        // dropped.
        master()->getUtilInterface()->decodeDate(readAs<ISC_DATE>(at), &year, &month, &day);
        return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    }
    case SQL_NULL:
        return FieldValue::Null{};
    default:
        // Blobs and times of day, for example, end here: such a column is marked and the rest of
        // the row stays readable.
        return FieldValue::Unsupported{};
    }
}

} // namespace

namespace detail {

// Owns the provider and the attachment made through it. Either may still be null, because open()
// fills them one after the other and can throw in between.
struct AttachmentState {
    Firebird::IProvider* provider = nullptr;
    Firebird::IAttachment* attachment = nullptr;

    // False once the server has gone away (stopped, restarted, the network cut).
    bool alive() const {
        Status status;
        // Asks the server itself, as the client side of a broken attachment looks no different.
        attachment->ping(&status);
        return !status.failed();
    }

    ~AttachmentState() {
        if (attachment) {
            Status status;
            attachment->detach(&status);
            // A successful detach releases the interface as well; only after a failed one is the
            // reference still ours to give back.
            if (status.failed()) {
                attachment->release();
            }
        }
        if (provider) {
            provider->release();
        }
    }
};

// Owns a running transaction. Commit and rollback set the pointer to null, so the destructor acts
// only on work that was left unfinished, for instance when an exception passes.
struct TransactionState {
    Firebird::ITransaction* transaction = nullptr;

    ~TransactionState() {
        if (transaction) {
            Status status;
            transaction->rollback(&status);
            // A destructor must not throw, so the failure is dropped and only the reference is
            // released.
            if (status.failed()) {
                transaction->release();
            }
        }
    }
};

// Everything an open query holds. close() frees the Firebird handles but keeps columns and row, so
// the column names can still be read afterwards.
struct CursorState {
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* metadata = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    std::vector<Column> columns;
    std::vector<unsigned char> row;

    // Goes in the reverse order of Transaction::open: cursor, metadata, statement. Each pointer is
    // set to null once freed, so a second call, or the destructor after an explicit close, does
    // nothing.
    void close() {
        if (cursor) {
            Status status;
            cursor->close(&status);
            if (status.failed()) {
                cursor->release();
            }
            cursor = nullptr;
        }
        if (metadata) {
            metadata->release();
            metadata = nullptr;
        }
        if (statement) {
            Status status;
            statement->free(&status);
            if (status.failed()) {
                statement->release();
            }
            statement = nullptr;
        }
    }

    ~CursorState() { close(); }
};

} // namespace detail

std::string_view channelName(QueryChannel channel) {
    return channel == QueryChannel::q3 ? "q3" : "q2";
}

// The number comes from the transaction's own counter, so with several transactions on one
// connection the action can run once in each.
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

// Builds Firebird's connection string: host "srv", port "3051" and database "turniej.fdb" give
// "srv/3051:turniej.fdb". Without a host the port is ignored and the bare path or alias is used.
std::string Connection::databaseName() const {
    if (target_.host.empty()) {
        return target_.database;
    }
    std::string name = target_.host;
    if (!target_.port.empty()) {
        name += '/' + target_.port;
    }
    return name + ':' + target_.database;
}

// Does not ask the server: a connection that has died still counts as open until open() finds out
// and replaces it.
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
    // The old attachment is already gone here, so an exception from the login handler leaves the
    // connection closed.
    Credentials credentials = login_ ? login_() : Credentials{};
    // Filled aside and moved into attachment_ only at the end; if anything below throws, its
    // destructor frees what was obtained and the connection stays closed.
    auto state = std::make_unique<detail::AttachmentState>();
    state->provider = master()->getDispatcher();

    Status status;
    Firebird::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(
        &status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.check();
    // An empty user or password is left out of the parameters altogether and not sent as an empty
    // string.
    if (!credentials.user.empty()) {
        dpb->insertString(&status, isc_dpb_user_name, credentials.user.c_str());
    }
    if (!credentials.password.empty()) {
        dpb->insertString(&status, isc_dpb_password, credentials.password.c_str());
    }
    // The manager's texts are Windows-1250 whatever the database declares.
    const std::string characterSet =
        target_.characterSet.empty() ? "WIN1250" : target_.characterSet;
    dpb->insertString(&status, isc_dpb_lc_ctype, characterSet.c_str());
    // Done before the failure test below, so that the password is overwritten on either path.
    wipe(credentials.password);
    if (status.failed()) {
        // No object owns dpb, so it must be disposed of before check() throws; the same holds
        // after attachDatabase.
        dpb->dispose();
        status.check();
    }
    const std::string name = databaseName();
    state->attachment = state->provider->attachDatabase(
        &status, name.c_str(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    // Because a context is given, an unreachable server is reported here as a plain DatabaseError
    // that names the database, not as a lost connection.
    status.check("Nie udało się połączyć z bazą danych " + name + ":\n");
    attachment_ = std::move(state);
}

void Connection::close() {
    // Destroying the state detaches from the server. Transactions reach the server through
    // attachment_, so they must be finished before this.
    attachment_.reset();
}

Transaction Connection::startTransaction() {
    if (!attachment_) {
        throw DatabaseError("Połączenie z bazą danych nie jest otwarte.");
    }
    return Transaction(*this);
}

void Connection::setStatementObserver(StatementObserver observer) {
    observer_ = std::move(observer);
}

// --- Transaction ----------------------------------------------------------------------------

Transaction::Transaction(Connection& connection)
    : connection_(&connection), state_(std::make_unique<detail::TransactionState>()) {
    Status status;
    Firebird::IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(
        &status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.check();
    // Statements see what others have committed by then, and with rec_version a read takes the
    // last committed version of a row without waiting for a pending change. A write that meets
    // another transaction's change waits, but no longer than the lock timeout, which Firebird
    // takes in seconds; check() then reports the rows as in use.
    tpb->insertTag(&status, isc_tpb_write);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertInt(&status, isc_tpb_lock_timeout,
                   static_cast<int>(connection.options_.lockTimeout.count()));
    if (!status.failed()) {
        state_->transaction = connection.attachment_->attachment->startTransaction(
            &status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    }
    tpb->dispose();
    // When this throws, state_ holds no transaction and there is nothing to roll back.
    status.check();
}

Transaction::~Transaction() = default; // TransactionState rolls back what is still active
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;

bool Transaction::isActive() const {
    // state_ itself is null in a Transaction that has been moved from.
    return state_ && state_->transaction;
}

void Transaction::reportStatement(QueryChannel channel, std::string_view sql) {
    // Both callers come here only after the server has accepted the statement, so failed
    // statements are neither counted nor reported.
    ++statementCount_;
    if (connection_->observer_) {
        // An exception from the observer passes through to the caller of execute or open, with the
        // statement already carried out in the transaction. sql is a view of the caller's text and
        // should not be kept.
        connection_->observer_(StatementEvent{statementCount_, channel, sql});
    }
}

void Transaction::execute(std::string_view sql, QueryChannel channel) {
    if (!isActive()) {
        throw DatabaseError("Transakcja nie jest otwarta.");
    }
    // A string_view need not end with a zero, but the length 0 passed below makes Firebird look
    // for one.
    const std::string text(sql);
    Status status;
    connection_->attachment_->attachment->execute(&status, state_->transaction, 0, text.c_str(),
                                                  SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                                                  nullptr);
    status.check();
    reportStatement(channel, sql);
}

ResultSet Transaction::open(std::string_view sql, QueryChannel channel) {
    if (!isActive()) {
        throw DatabaseError("Transakcja nie jest otwarta.");
    }
    const std::string text(sql);
    auto cursor = std::make_unique<detail::CursorState>();
    Status status;
    // Stored in cursor at once, so that any later failure in this function frees the statement.
    cursor->statement = connection_->attachment_->attachment->prepare(
        &status, state_->transaction, 0, text.c_str(), SQL_DIALECT_V6,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    cursor->metadata = cursor->statement->getOutputMetadata(&status);
    status.check();
    const unsigned count = cursor->metadata->getCount(&status);
    status.check();
    for (unsigned i = 0; i < count; ++i) {
        Column column;
        // The alias and not the column's own name: for "select x as y" the field is found under y.
        column.name = cursor->metadata->getAlias(&status, i);
        // The lowest bit of the type says that the column may be NULL. It is cleared so that
        // decode can compare with the constants: 449 becomes 448, SQL_VARYING.
        column.type = cursor->metadata->getType(&status, i) & ~1u;
        column.offset = cursor->metadata->getOffset(&status, i);
        column.nullOffset = cursor->metadata->getNullOffset(&status, i);
        column.length = cursor->metadata->getLength(&status, i);
        column.scale = cursor->metadata->getScale(&status, i);
        column.charset = cursor->metadata->getCharSet(&status, i);
        status.check();
        cursor->columns.push_back(std::move(column));
    }
    // Room for exactly one row, laid out as the offsets above describe; every fetch writes over
    // the previous one.
    cursor->row.resize(cursor->metadata->getMessageLength(&status));
    status.check();
    // Passing the same metadata makes the rows arrive in the layout from which the offsets were
    // taken.
    cursor->cursor = cursor->statement->openCursor(&status, state_->transaction, nullptr, nullptr,
                                                   cursor->metadata, 0);
    status.check();
    ResultSet result(std::move(cursor));
    reportStatement(channel, sql);
    // Loads the first row now, so the caller can read fields at once, or sees the end straight
    // away when the result is empty.
    result.fetch();
    return result;
}

void Transaction::commit() {
    if (!isActive()) {
        throw DatabaseError("Transakcja nie jest otwarta.");
    }
    Status status;
    state_->transaction->commit(&status);
    // Throws before the pointer is cleared: after a failed commit the transaction still counts as
    // active and can be rolled back, at the latest by its destructor.
    status.check({}, Stage::Commit);
    state_->transaction = nullptr; // a successful commit releases the interface
}

void Transaction::rollback() {
    // Unlike commit, a rollback with nothing active is no error, so it can be called after a
    // commit or a second time.
    if (!isActive()) {
        return;
    }
    Status status;
    state_->transaction->rollback(&status);
    if (status.failed()) {
        // The handle is given up before check() throws, otherwise the destructor would try the
        // rollback again.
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
    // A result that was closed or moved from simply reads as finished.
    if (!state_ || !state_->cursor) {
        eof_ = true;
        return;
    }
    Status status;
    const int result = state_->cursor->fetchNext(&status, state_->row.data());
    status.check();
    // Errors have been thrown by now, so any other result is taken as the end of the rows.
    if (result != Firebird::IStatus::RESULT_OK) {
        eof_ = true;
        return;
    }
    eof_ = false;
}

void ResultSet::next() {
    // At the end this does nothing, so the cursor is not asked for rows past the last one.
    if (!eof_) {
        fetch();
    }
}

FieldValue ResultSet::field(std::string_view name) const {
    const auto& columns = state_->columns;
    // When two columns share a name, the first one is taken.
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& column) {
        return sameName(column.name, name);
    });
    // Tested before the missing row, so that a misspelt name is reported even when the result is
    // empty.
    if (found == columns.end()) {
        throw DatabaseError("Wynik zapytania nie ma kolumny " + std::string(name) + ".");
    }
    if (eof_) {
        throw DatabaseError("Wynik zapytania nie ma bieżącego wiersza do odczytania kolumny " +
                            std::string(name) + ".");
    }
    // Carries the name as the server spells it, which may differ in case from the one asked for.
    return FieldValue(found->name, decode(*found, state_->row.data()));
}

// Works for an empty result and also after close(), since neither needs a current row.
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
    // From here on next() does nothing, and field() throws for lack of a current row instead of
    // reading the old buffer.
    eof_ = true;
}

} // namespace zestawak::store

/* The floor of one `zestawak-cli seed`: the statements a seed of a round without a bye sends,
 * in its two transactions (a read-only snapshot that reads, a snapshot that re-checks under
 * lock and writes), over ONE attachment, through Firebird's classic client API and nothing of
 * ours. No pairing is computed and no journal kept: the round is written back with the pairing
 * that stands in it, so the time of this process is what the database work alone costs.
 *
 *   zestawak-seed-floor DATABASE [NAME-COLUMN-1 NAME-COLUMN-2]
 *
 * DATABASE as the client library takes it: a path (embedded) or host/port:path (a server;
 * ISC_USER and ISC_PASSWORD give the login). The name columns default to the demo's. Every
 * row of every SELECT is fetched, as the tool fetches them. */
#include <ibase.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Enumerators instead of const ints, because C needs constant expressions for the sizes of the
   arrays below. A statement must fit into kStatementLength with its closing NUL, so 1023
   characters at most. */
enum { kMaxTables = 4096, kStatementLength = 1024 };

/* What every call of the client library needs. They all report into the one status vector, and the
   next call overwrites it, so check has to follow each call at once. */
typedef struct {
    ISC_STATUS_ARRAY status;
    isc_db_handle database;
    isc_tr_handle transaction;
} Session;

/* One game of the round as read. A value stays -1 when its column is missing from the SELECT or is
   NULL. */
typedef struct {
    long table, player1, player2;
} TableRow;

/* What a SELECT's rows say, for the few values the next statements are made of. */
typedef struct {
    const char* column; /* the column to keep, or NULL */
    long first;         /* its value in the first row; -1 when NULL or no row */
    TableRow* tables;   /* the round's rows, when asked */
    int tableCount;
    int rows;
} Reading;

/* An error shows as 1 in the first element and a code other than 0 in the second. The process then
   ends without a commit, so whatever the open transaction wrote is not kept. */
static void check(Session* session, const char* what) {
    if (session->status[0] == 1 && session->status[1] != 0) {
        fprintf(stderr, "zestawak-seed-floor: %s failed:\n", what);
        isc_print_status(session->status);
        exit(1);
    }
}

static void startTransaction(Session* session, int readOnly) {
    /* Both kinds of transaction are snapshots that wait for a locked row, but only for a limited
       time; they differ in the read or write item alone. The block holds zero bytes, so its length
       is passed with sizeof and could not be found with strlen. */
    const char tpb[] = {isc_tpb_version3,
                        readOnly ? isc_tpb_read : isc_tpb_write,
                        isc_tpb_concurrency,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        5,
                        0,
                        0,
                        0};
    /* The library expects an empty handle when it starts a transaction, and the Session is used
       for two of them in turn. */
    session->transaction = 0;
    isc_start_transaction(session->status, &session->transaction, 1, &session->database,
                          (unsigned short)sizeof tpb, tpb);
    check(session, "start transaction");
}

static void commit(Session* session) {
    isc_commit_transaction(session->status, &session->transaction);
    check(session, "commit");
}

static XSQLDA* allocateColumns(short count) {
    /* XSQLDA already contains one XSQLVAR, so only count - 1 more are added; count must be at
       least 1. The zeroed memory leaves the data and indicator pointers NULL until run sets them. */
    XSQLDA* columns = calloc(1, sizeof(XSQLDA) + (size_t)(count - 1) * sizeof(XSQLVAR));
    columns->version = SQLDA_VERSION1;
    /* sqln says how many columns there is room for; the library puts the number the statement
       really has into sqld. */
    columns->sqln = count;
    return columns;
}

/* Gives -1 for NULL and for any type that is not an integer, so a caller cannot tell these from a
   stored -1. The column's scale is not applied. */
static long integerOf(const XSQLVAR* column) {
    if (column->sqlind && *column->sqlind < 0) {
        return -1;
    }
    /* The lowest bit of sqltype only says that the column may be NULL; clearing it lets one case
       serve both forms of a type. */
    switch (column->sqltype & ~1) {
    case SQL_SHORT:
        return *(short*)column->sqldata;
    case SQL_LONG:
        return *(ISC_LONG*)column->sqldata;
    case SQL_INT64:
        return (long)*(ISC_INT64*)column->sqldata;
    default:
        return -1;
    }
}

static int named(const XSQLVAR* column, const char* name) {
    /* The alias carries its length and need not end in NUL. Comparing the lengths first also keeps
       a name from matching a longer one that begins with it. Letter case counts. */
    return (int)strlen(name) == column->aliasname_length &&
           strncmp(column->aliasname, name, (size_t)column->aliasname_length) == 0;
}

static void keepRow(XSQLDA* columns, Reading* reading) {
    TableRow row = {-1, -1, -1};
    for (int i = 0; i < columns->sqld; ++i) {
        const XSQLVAR* column = &columns->sqlvar[i];
        /* Only the first row sets the value, so in an ordered SELECT the order decides which one
           is kept. */
        if (reading->column && reading->rows == 0 && named(column, reading->column)) {
            reading->first = integerOf(column);
        }
        if (named(column, "NTABLENR")) {
            row.table = integerOf(column);
        } else if (named(column, "LTOURPLAYERREF1")) {
            row.player1 = integerOf(column);
        } else if (named(column, "LTOURPLAYERREF2")) {
            row.player2 = integerOf(column);
        }
    }
    /* Rows beyond the array's size are not stored, though `rows` still counts them. With no array
       given, the row is only counted. */
    if (reading->tables && reading->tableCount < kMaxTables) {
        reading->tables[reading->tableCount++] = row;
    }
    ++reading->rows;
}

/* Prepares, runs and frees one statement; a SELECT's rows are all fetched into `reading`. */
static void run(Session* session, const char* sql, Reading* reading) {
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(session->status, &session->database, &statement);
    check(session, "allocate statement");
    /* Starts with room for one column, because the number is not known before the statement is
       prepared. */
    XSQLDA* columns = allocateColumns(1);
    isc_dsql_prepare(session->status, &session->transaction, &statement, 0, sql, SQL_DIALECT_V6,
                     columns);
    check(session, sql);
    /* For a SELECT of 12 columns sqld comes back as 12 against room for 1. The descriptor is then
       allocated again at full size and filled by describe, without preparing a second time. The
       count is copied first, since it lives in the memory being freed. */
    if (columns->sqld > columns->sqln) {
        const short count = columns->sqld;
        free(columns);
        columns = allocateColumns(count);
        isc_dsql_describe(session->status, &statement, SQL_DIALECT_V6, columns);
        check(session, "describe");
    }
    /* One indicator for each column; the extra one keeps the request above zero bytes for an
       UPDATE, which has no columns. */
    short* nulls = calloc((size_t)columns->sqld + 1, sizeof(short));
    for (int i = 0; i < columns->sqld; ++i) {
        XSQLVAR* column = &columns->sqlvar[i];
        const int varying = (column->sqltype & ~1) == SQL_VARYING;
        /* A VARCHAR arrives with a two-byte length in front that sqllen does not include, hence
           the added 2. */
        column->sqldata = calloc(1, (size_t)column->sqllen + (varying ? 2 : 0) + 8);
        column->sqlind = &nulls[i];
    }
    /* No columns means no rows to come, as with the UPDATEs, so executing is all there is to do. */
    if (columns->sqld == 0) {
        isc_dsql_execute(session->status, &session->transaction, &statement, SQL_DIALECT_V6, NULL);
        check(session, sql);
    } else {
        isc_dsql_execute(session->status, &session->transaction, &statement, SQL_DIALECT_V6, NULL);
        check(session, sql);
        ISC_STATUS fetched;
        /* Fetch returns 0 for a row and 100 after the last one; any other value is an error and
           goes to check. Rows are fetched even when nobody keeps them, because fetching is part of
           the cost measured. */
        while ((fetched = isc_dsql_fetch(session->status, &statement, SQL_DIALECT_V6, columns)) ==
               0) {
            if (reading) {
                keepRow(columns, reading);
            }
        }
        if (fetched != 100) {
            check(session, "fetch");
        }
    }
    isc_dsql_free_statement(session->status, &statement, DSQL_drop);
    check(session, "free statement");
    /* The buffers may go only now, as each fetch wrote into them. */
    for (int i = 0; i < columns->sqld; ++i) {
        free(columns->sqlvar[i].sqldata);
    }
    free(nulls);
    free(columns);
}

/* Gives -1 when there is no row or the value is NULL; the callers put that number into their next
   statements as it is. */
static long firstValue(Session* session, const char* sql, const char* column) {
    Reading reading = {column, -1, NULL, 0, 0};
    run(session, sql, &reading);
    return reading.first;
}

/* Lets the compiler check the arguments against the format, which matters as references and table
   numbers are written straight into the text. */
static void runFormatted(Session* session, Reading* reading, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

static void runFormatted(Session* session, Reading* reading, const char* format, ...) {
    char sql[kStatementLength];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(sql, sizeof sql, format, arguments);
    va_end(arguments);
    run(session, sql, reading);
}

/* The loader's reading of the tournament's players and games, in both transactions. */
static void readTournament(Session* session, long tournament) {
    runFormatted(session, NULL, "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=%ld",
                 tournament);
    runFormatted(session, NULL,
                 "select * from tour_player where ltournamentref=%ld and baktywny=1 order by ddp "
                 "desc, nmp desc, daktrank desc, nstartnr asc",
                 tournament);
    runFormatted(session, NULL,
                 "select * from game where ltournamentref=%ld order by lroundref, ntablenr",
                 tournament);
    runFormatted(session, NULL,
                 "SELECT G.LGAMEREF, R.NLP, G.NTABLENR FROM GAME G JOIN ROUND R ON "
                 "R.LROUNDREF=G.LROUNDREF WHERE R.LTOURNAMENTREF=%ld AND G.LTOURNAMENTREF IS NULL "
                 "ORDER BY R.NLP, G.NTABLENR, G.LGAMEREF",
                 tournament);
}

/* The read-only unit: the picker's choice, the round as stored, the names and the load. */
static int readRound(Session* session, const char* name1, const char* name2, long* tournament,
                     long* round, TableRow* tables) {
    /* The order matters: the tournament found first selects the round, and both are handed back
       for the writing unit. Most of the other SELECTs are run for their cost and their rows
       dropped. */
    startTransaction(session, 1);
    *tournament =
        firstValue(session, "SELECT * FROM TOURNAMENT ORDER BY DATA DESC", "LTOURNAMENTREF");
    run(session,
        "SELECT TRIM(RDB$RELATION_NAME) AS RELATION_NAME, TRIM(RDB$FIELD_NAME) AS FIELD_NAME "
        "FROM RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
        NULL);
    /* The name columns stand in double quotes, so they must be given in exactly the letter case
       the database uses. */
    runFormatted(session, NULL,
                 "SELECT LTOURPLAYERREF, \"%s\" AS NAME_PART_1, \"%s\" AS NAME_PART_2 FROM "
                 "TOUR_PLAYER WHERE LTOURNAMENTREF=%ld",
                 name1, name2, *tournament);
    char sql[kStatementLength];
    snprintf(sql, sizeof sql, "SELECT MAX(LROUNDREF) AS MAXR FROM ROUND WHERE LTOURNAMENTREF=%ld",
             *tournament);
    *round = firstValue(session, sql, "MAXR");
    runFormatted(session, NULL, "SELECT * FROM ROUND WHERE LROUNDREF=%ld", *round);
    runFormatted(session, NULL, "SELECT * FROM TOURNAMENT WHERE LTOURNAMENTREF=%ld", *tournament);
    /* The one SELECT whose rows are kept in full; they become the pairing that writeRound puts
       back. */
    Reading games = {NULL, -1, tables, 0, 0};
    runFormatted(session, &games,
                 "SELECT * FROM GAME WHERE LTOURNAMENTREF=%ld AND LROUNDREF=%ld ORDER BY NTABLENR",
                 *tournament, *round);
    runFormatted(session, NULL,
                 "select * from game where ltournamentref=%ld order by lroundref, ntablenr",
                 *tournament);
    runFormatted(session, NULL,
                 "SELECT * FROM TOUR_PLAYER WHERE LTOURNAMENTREF=%ld ORDER BY NSTARTNR",
                 *tournament);
    readTournament(session, *tournament);
    /* Ends the first snapshot, so the writing unit starts with a view of its own. */
    commit(session);
    return games.tableCount;
}

/* Called before and after the updates, so that the price of reading the rows is paid on both sides
   of the change. */
static void readRowsNow(Session* session, long tournament, long round) {
    runFormatted(session, NULL,
                 "SELECT LGAMEREF, NTABLENR, LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1, "
                 "NSCOREPLAYER2 FROM GAME WHERE LTOURNAMENTREF=%ld AND LROUNDREF=%ld ORDER BY "
                 "NTABLENR, LGAMEREF",
                 tournament, round);
    runFormatted(session, NULL, "SELECT BSYSTEM FROM ROUND WHERE LROUNDREF=%ld", round);
}

/* The writing unit: the locked re-check, the rows as they stand, the updates, the rows after. */
static void writeRound(Session* session, long tournament, long round, const TableRow* tables,
                       int tableCount) {
    startTransaction(session, 0);
    /* Locks the round's games before anything is read again, so no other transaction can change
       them between the check and the updates. */
    runFormatted(session, NULL,
                 "SELECT * FROM GAME WHERE LTOURNAMENTREF=%ld AND LROUNDREF=%ld ORDER BY NTABLENR "
                 "FOR UPDATE WITH LOCK",
                 tournament, round);
    readTournament(session, tournament);
    readRowsNow(session, tournament, round);
    runFormatted(session, NULL, "UPDATE ROUND SET BSYSTEM = 1 WHERE LROUNDREF=%ld", round);
    /* Neither a column nor an array is asked for; only the number of rows matters here. */
    Reading byes = {NULL, -1, NULL, 0, 0};
    runFormatted(session, &byes,
                 "SELECT LTOURPLAYERREF1 FROM GAME WHERE LTOURNAMENTREF=%ld AND LROUNDREF=%ld AND "
                 "LTOURPLAYERREF2=0 AND NSCOREPLAYER2=0 ORDER BY NTABLENR",
                 tournament, round);
    if (byes.rows != 0) {
        fprintf(stderr,
                "zestawak-seed-floor: the round has a bye; use an even number of players\n");
        /* Leaves before the commit, so the change to ROUND just made is not kept. */
        exit(2);
    }
    for (int i = 0; i < tableCount; ++i) {
        /* The players go back as they were read, but both scores are set to 0: results already
           entered for the round are lost. Each table has its own statement text and is prepared
           anew. */
        runFormatted(session, NULL,
                     "UPDATE GAME SET LTOURPLAYERREF1=%ld, LTOURPLAYERREF2=%ld,NSCOREPLAYER1=0, "
                     "NSCOREPLAYER2=0 WHERE LTOURNAMENTREF=%ld AND LROUNDREF=%ld AND NTABLENR=%ld",
                     tables[i].player1, tables[i].player2, tournament, round, tables[i].table);
    }
    readRowsNow(session, tournament, round);
    commit(session);
}

int main(int argc, char** argv) {
    /* The two name columns are given together or not at all. */
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: zestawak-seed-floor DATABASE [NAME-COLUMN-1 NAME-COLUMN-2]\n");
        return 2;
    }
    /* The handles must be zero before the library fills them. */
    Session session = {{0}, 0, 0};
    char dpb[256];
    int length = 0;
    dpb[length++] = isc_dpb_version1;
    dpb[length++] = isc_dpb_lc_ctype;
    /* The length of the character set's name, which has to agree with the bytes copied below; the
       block comes to ten bytes in all. */
    dpb[length++] = 7;
    memcpy(dpb + length, "WIN1250", 7);
    length += 7;
    /* The 0 tells the library to take the database name up to its closing NUL. */
    isc_attach_database(session.status, 0, argv[1], &session.database, (short)length, dpb);
    check(&session, "attach");

    /* Static, to keep an array of 4096 rows off the stack. */
    static TableRow tables[kMaxTables];
    long tournament = 0, round = 0;
    const int tableCount =
        readRound(&session, argc == 4 ? argv[2] : "SIMIE", argc == 4 ? argv[3] : "SNAZWISKO",
                  &tournament, &round, tables);
    writeRound(&session, tournament, round, tables, tableCount);

    /* Both transactions have been committed by now, so nothing is left open on the attachment. */
    isc_detach_database(session.status, &session.database);
    check(&session, "detach");
    printf("%d tables of round %ld written\n", tableCount, round);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded back-end: one SQLite file, valtrand.sqlite in the data folder, in WAL mode so
// the page and the boards read while a jump is written. One connection, one statement at a
// time; the statements are prepared once and kept.
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <mutex>

#include "server/server.h"

namespace {

// One connection: the writer, or one of the readers.
struct SqliteConnection {
    sqlite3* db = nullptr;
    std::recursive_mutex lock;  // a migration's body runs statements while holding it
    std::map<std::string, sqlite3_stmt*> prepared;
};

// WAL lets readers go on while a jump is written, so reads have connections of their own.
constexpr int kReaders = 4;

struct SqliteStore {
    SqliteConnection writer;
    SqliteConnection readers[kReaders];
    std::atomic<unsigned> nextReader{0};
    std::atomic<bool> migrating{false};
};

std::string LastError(SqliteConnection& store) {
    return std::string("sqlite: ") + sqlite3_errmsg(store.db);
}

sqlite3_stmt* Prepared(SqliteConnection& store, const std::string& sql, std::string& error) {
    auto found = store.prepared.find(sql);
    if (found != store.prepared.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(store.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError(store);
        return nullptr;
    }
    store.prepared[sql] = statement;
    return statement;
}

bool Bind(SqliteConnection& store, sqlite3_stmt* statement, const std::vector<std::string>& values,
          std::string& error) {
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
        error = "sqlite: the statement takes another number of values";
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0 ||
            sqlite3_bind_text(statement, index, values[i].data(),
                              static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            error = LastError(store);
            return false;
        }
    }
    return true;
}

bool ReadsOnly(const std::string& sql) {
    return sql.compare(0, 7, "SELECT ") == 0;
}

bool RunSqlite(void* handle, const std::string& sql, const std::vector<std::string>& values,
               std::vector<std::vector<std::string>>* rows, std::string& error) {
    SqliteStore& all = *static_cast<SqliteStore*>(handle);
    SqliteConnection& store =
        ReadsOnly(sql) && !all.migrating ? all.readers[all.nextReader++ % kReaders] : all.writer;
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    sqlite3_stmt* statement = Prepared(store, sql, error);
    if (statement == nullptr || !Bind(store, statement, values, error)) {
        if (statement != nullptr) sqlite3_reset(statement);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows == nullptr) continue;
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            const int bytes = sqlite3_column_bytes(statement, column);
            row.emplace_back(text == nullptr ? "" : reinterpret_cast<const char*>(text),
                             static_cast<size_t>(bytes));
        }
        rows->push_back(std::move(row));
    }
    const bool done = step == SQLITE_DONE;
    if (!done) error = LastError(store);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool Plain(SqliteConnection& store, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(store.db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("sqlite: ") + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

bool LockedSqlite(void* handle, const std::function<bool(std::string&)>& body, std::string& error) {
    SqliteStore& all = *static_cast<SqliteStore*>(handle);
    SqliteConnection& store = all.writer;
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    // IMMEDIATE takes the write lock at once: a second server on the same file waits here.
    if (!Plain(store, "BEGIN IMMEDIATE", error)) return false;
    all.migrating = true;  // its reads belong inside its transaction
    const bool done = body(error) && Plain(store, "COMMIT", error);
    all.migrating = false;
    if (done) return true;
    std::string ignored;
    Plain(store, "ROLLBACK", ignored);
    return false;
}

void CloseConnection(SqliteConnection& connection) {
    for (auto& entry : connection.prepared) sqlite3_finalize(entry.second);
    sqlite3_close(connection.db);
}

void CloseSqlite(void* handle) {
    SqliteStore* store = static_cast<SqliteStore*>(handle);
    for (SqliteConnection& reader : store->readers) CloseConnection(reader);
    CloseConnection(store->writer);
    delete store;
}

bool OpenConnection(const std::string& path, SqliteConnection& connection, bool writer,
                    bool durable, std::string& error) {
    const int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &connection.db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(connection.db);
        return false;
    }
    sqlite3_busy_timeout(connection.db, 10000);
    if (!writer) return true;
    // WAL, synced at each commit when durable; otherwise (the default) at checkpoints, so a
    // crash of the server loses nothing and a power cut at most the last moments' jumps.
    return Plain(connection, "PRAGMA journal_mode=WAL", error) &&
           Plain(connection, durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                 error) &&
           Plain(connection, "PRAGMA foreign_keys=ON", error);
}

}  // namespace

bool OpenSqlite(const std::string& folder, bool durable, StorageBackEnd& backEnd,
                std::string& error) {
    SqliteStore* store = new SqliteStore;
    const std::string path = folder + "/valtrand.sqlite";
    bool opened = OpenConnection(path, store->writer, true, durable, error);
    for (SqliteConnection& reader : store->readers) {
        opened = opened && OpenConnection(path, reader, false, durable, error);
    }
    if (!opened) {
        CloseSqlite(store);
        return false;
    }
    backEnd = {"sqlite", store, RunSqlite, LockedSqlite, CloseSqlite, "INTEGER PRIMARY KEY"};
    return true;
}

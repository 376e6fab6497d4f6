// The embedded back-end: one SQLite file, valtrand.sqlite in the data folder, in WAL mode so
// the page and the boards read while a jump is written. One connection, one statement at a
// time; the statements are prepared once and kept.
#include <sqlite3.h>

#include <map>
#include <mutex>

#include "server/server.h"

namespace {

struct SqliteStore {
    sqlite3* db = nullptr;
    std::recursive_mutex lock;  // a migration's body runs statements while holding it
    std::map<std::string, sqlite3_stmt*> prepared;
};

std::string LastError(SqliteStore& store) {
    return std::string("sqlite: ") + sqlite3_errmsg(store.db);
}

sqlite3_stmt* Prepared(SqliteStore& store, const std::string& sql, std::string& error) {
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

bool Bind(SqliteStore& store, sqlite3_stmt* statement, const std::vector<std::string>& values,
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

bool RunSqlite(void* handle, const std::string& sql, const std::vector<std::string>& values,
               std::vector<std::vector<std::string>>* rows, std::string& error) {
    SqliteStore& store = *static_cast<SqliteStore*>(handle);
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

bool Plain(SqliteStore& store, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(store.db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("sqlite: ") + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

bool LockedSqlite(void* handle, const std::function<bool(std::string&)>& body, std::string& error) {
    SqliteStore& store = *static_cast<SqliteStore*>(handle);
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    // IMMEDIATE takes the write lock at once: a second server on the same file waits here.
    if (!Plain(store, "BEGIN IMMEDIATE", error)) return false;
    if (body(error) && Plain(store, "COMMIT", error)) return true;
    std::string ignored;
    Plain(store, "ROLLBACK", ignored);
    return false;
}

void CloseSqlite(void* handle) {
    SqliteStore* store = static_cast<SqliteStore*>(handle);
    for (auto& entry : store->prepared) sqlite3_finalize(entry.second);
    sqlite3_close(store->db);
    delete store;
}

}  // namespace

bool OpenSqlite(const std::string& folder, StorageBackEnd& backEnd, std::string& error) {
    SqliteStore* store = new SqliteStore;
    const std::string path = folder + "/valtrand.sqlite";
    if (sqlite3_open_v2(path.c_str(), &store->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(store->db);
        sqlite3_close(store->db);
        delete store;
        return false;
    }
    sqlite3_busy_timeout(store->db, 10000);
    // WAL with FULL syncing: a jump the server answered 201 for survives a power cut.
    if (!Plain(*store, "PRAGMA journal_mode=WAL", error) ||
        !Plain(*store, "PRAGMA synchronous=FULL", error) ||
        !Plain(*store, "PRAGMA foreign_keys=ON", error)) {
        CloseSqlite(store);
        return false;
    }
    backEnd = {"sqlite", store, RunSqlite, LockedSqlite, CloseSqlite, "INTEGER PRIMARY KEY"};
    return true;
}

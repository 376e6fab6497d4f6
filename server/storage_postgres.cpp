// SPDX-License-Identifier: GPL-3.0-or-later
// The PostgreSQL back-end: a small pool of connections, each statement on its own in
// autocommit, a migration in one transaction behind an advisory lock so that servers started
// together migrate one after the other. libpqxx reports failures by exceptions; they stop
// here and become error texts.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>

#include "server/server.h"

namespace {

constexpr size_t kPoolSize = 8;
constexpr long kMigrationLock = 85800001;  // any number, the same in every server

struct PostgresStore {
    std::string url;
    std::mutex lock;
    std::condition_variable returned;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    size_t opened = 0;
};

// The transaction of a migration running on this thread: its statements go there.
thread_local pqxx::transaction_base* migrationWork = nullptr;

std::unique_ptr<pqxx::connection> TakeConnection(PostgresStore& store) {
    std::unique_lock<std::mutex> hold(store.lock);
    store.returned.wait(hold, [&] { return !store.idle.empty() || store.opened < kPoolSize; });
    if (!store.idle.empty()) {
        std::unique_ptr<pqxx::connection> connection = std::move(store.idle.back());
        store.idle.pop_back();
        return connection;
    }
    store.opened += 1;
    hold.unlock();
    try {
        return std::make_unique<pqxx::connection>(store.url);
    } catch (...) {
        std::lock_guard<std::mutex> again(store.lock);
        store.opened -= 1;
        store.returned.notify_one();
        throw;
    }
}

// A connection that failed is dropped; the pool opens a new one when it is next needed.
void GiveBack(PostgresStore& store, std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard<std::mutex> hold(store.lock);
    if (connection && connection->is_open()) {
        store.idle.push_back(std::move(connection));
    } else {
        store.opened -= 1;
    }
    store.returned.notify_one();
}

void CopyRows(const pqxx::result& result, std::vector<std::vector<std::string>>* rows) {
    if (rows == nullptr) return;
    for (const auto& row : result) {
        std::vector<std::string> values;
        for (const auto& field : row) {
            values.emplace_back(field.is_null() ? "" : field.c_str(), field.size());
        }
        rows->push_back(std::move(values));
    }
}

bool RunPostgres(void* handle, const std::string& sql, const std::vector<std::string>& values,
                 std::vector<std::vector<std::string>>* rows, std::string& error) {
    PostgresStore& store = *static_cast<PostgresStore*>(handle);
    const auto params = pqxx::prepare::make_dynamic_params(values);
    if (migrationWork != nullptr) {
        try {
            CopyRows(migrationWork->exec_params(sql, params), rows);
            return true;
        } catch (const std::exception& failure) {
            error = std::string("postgresql: ") + failure.what();
            return false;
        }
    }
    std::unique_ptr<pqxx::connection> connection;
    try {
        connection = TakeConnection(store);
        pqxx::nontransaction work(*connection);
        CopyRows(work.exec_params(sql, params), rows);
        work.commit();
        GiveBack(store, std::move(connection));
        return true;
    } catch (const std::exception& failure) {
        error = std::string("postgresql: ") + failure.what();
        GiveBack(store, nullptr);
        return false;
    }
}

bool LockedPostgres(void* handle, const std::function<bool(std::string&)>& body,
                    std::string& error) {
    PostgresStore& store = *static_cast<PostgresStore*>(handle);
    try {
        pqxx::connection connection(store.url);
        pqxx::work work(connection);
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        migrationWork = &work;
        const bool done = body(error);
        migrationWork = nullptr;
        if (!done) return false;
        work.commit();
        return true;
    } catch (const std::exception& failure) {
        migrationWork = nullptr;
        error = std::string("postgresql: ") + failure.what();
        return false;
    }
}

void ClosePostgres(void* handle) {
    delete static_cast<PostgresStore*>(handle);
}

}  // namespace

bool OpenPostgres(const std::string& url, StorageBackEnd& backEnd, std::string& error) {
    PostgresStore* store = new PostgresStore;
    store->url = url;
    try {
        GiveBack(*store, TakeConnection(*store));
    } catch (const std::exception& failure) {
        error = std::string("cannot reach the database: ") + failure.what();
        delete store;
        return false;
    }
    backEnd = {"postgresql",   store,         RunPostgres,
               LockedPostgres, ClosePostgres, "BIGSERIAL PRIMARY KEY"};
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Real server processes for the tests: valtrand-server started from the build on a free
// loopback port, and a PostgreSQL cluster of the test's own in a scratch folder.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// valtrand-server with the given arguments (--listen 127.0.0.1:0 is added). Its log lines are
// collected; the destructor stops it with SIGTERM and waits.
struct ServerProcess {
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port > 0; }
    std::vector<std::string> LogLines();
    // Stops the server; its exit code (or -1 when it did not exit by itself within 10 s).
    int Stop();

    pid_t pid = -1;
    int port = 0;
    std::string firstLine;

   private:
    int output = -1;
    std::thread reader;
    std::mutex lock;
    std::vector<std::string> lines;
};

// A PostgreSQL cluster in a scratch folder, owned by a non-root user (nobody when the tests
// run as root), listening on 127.0.0.1 only, stopped and removed by the destructor.
struct ScratchPostgres {
    // durable: PostgreSQL syncs its commits as a real one does; the tests do without.
    explicit ScratchPostgres(bool durable = false);
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // Why the cluster is not there (the server binaries missing, initdb failing); empty if up.
    std::string problem;
    // A fresh empty database on the cluster, as a URL for --database.
    std::string NewDatabase();

    std::string folder;
    int port = 0;
    pid_t pid = -1;
    int databases = 0;
};

// The one cluster of this test program, started on first use.
ScratchPostgres& SharedPostgres();

// A fresh scratch folder under the system's temporary folder.
std::string MakeScratchFolder(const char* name);

// A free loopback port at the time of asking.
int FreeLoopbackPort();

// The bin folder of the newest installed PostgreSQL server, empty if none.
std::string PostgresBinFolder();

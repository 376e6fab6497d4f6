// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/server/server_process.h"

#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pqxx/pqxx>

namespace fs = std::filesystem;

namespace {

// Starts real server programs as child processes and makes sure they are gone again when the
// owning object dies. Spawn() forks and execs, and WaitForExit() reaps by polling; everything else
// builds on these two. ServerProcess reads the child's standard output through a pipe, first in
// the constructor to learn the port, then on a thread that lives until the pipe ends.
// ScratchPostgres runs initdb to its end, starts postgres with its output in log files, and probes
// it with connections until one succeeds.
constexpr const char* kScratchUser = "nobody";

// Waits up to timeoutMs for the child to exit; its exit code, or -1.
int WaitForExit(pid_t pid, int timeoutMs) {
    // Polls every 10 ms. A hit reaps the child, so its pid must not be waited for again. Death by
    // a signal maps above 128, for example SIGKILL (9) to 137.
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(10000);
    }
    return -1;
}

// Returns -1 when the pipe or the fork fails. With output given, the caller gets the read end of
// the child's standard output and must close it.
pid_t Spawn(const std::vector<std::string>& command, int* output,
            const std::string& errorFile = "") {
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && pipe(pipeEnds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (output != nullptr) {
            dup2(pipeEnds[1], 1);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        if (!errorFile.empty()) {
            FILE* log = std::fopen(errorFile.c_str(), "a");
            if (log != nullptr) {
                dup2(fileno(log), 2);
                if (output == nullptr) dup2(fileno(log), 1);
            }
        }
        std::vector<char*> argv;
        // The pointers refer to the strings in command, which stay alive until execv replaces the
        // process. execv needs the closing null and does not search PATH, so the first word is a
        // full path.
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit skips the atexit handlers copied from the parent; one of them deletes the shared
        // cluster.
        _exit(127);
    }
    if (output != nullptr) {
        // While the parent kept this write end open, its reader would never see the end of the
        // pipe, and the join in Stop() would hang.
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return pid;
}

int RunToEnd(const std::vector<std::string>& command, const std::string& logFile) {
    const pid_t pid = Spawn(command, nullptr, logFile);
    return pid < 0 ? -1 : WaitForExit(pid, 120000);
}

// The command as the scratch user when the tests run as root.
std::vector<std::string> AsScratchUser(std::vector<std::string> command) {
    if (geteuid() != 0) return command;
    // PostgreSQL refuses to run as root. setpriv replaces itself with the command, so the pid from
    // Spawn() is that of the command and signals reach it directly.
    std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                                        "--clear-groups", "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

}  // namespace

std::string MakeScratchFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path. The folder is open
    // to its owner only.
    return mkdtemp(pattern.data()) ? pattern : "";
}

int FreeLoopbackPort() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // Port 0 lets the kernel choose, and getsockname reads the choice back. If either call fails
    // the result is 0.
    if (bind(socketFd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(socketFd);
    return port;
}

std::string PostgresBinFolder() {
    std::string best;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
        const fs::path bin = entry.path() / "bin";
        // Paths are compared as text, so /17/bin wins over /16/bin. A folder counts only if it has
        // both programs.
        if (fs::exists(bin / "postgres") && fs::exists(bin / "initdb") && bin.string() > best) {
            best = bin.string();
        }
    }
    return best;
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {VALTRAND_SERVER_PROGRAM, "--listen", "127.0.0.1:0"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid = Spawn(command, &output);
    if (pid < 0) return;
    FILE* stream = fdopen(output, "r");
    char line[4096];
    // Blocks until the server prints a line or closes its output. In the second case port stays 0
    // and started() is false.
    if (stream != nullptr && std::fgets(line, sizeof line, stream) != nullptr) {
        firstLine = line;
        unsigned parsed = 0;
        if (std::sscanf(line, "listening on 127.0.0.1:%u", &parsed) == 1) {
            port = static_cast<int>(parsed);
        }
    }
    // Keeps the pipe drained, so a talkative server does not block on a full one. The first line
    // is not among these lines.
    reader = std::thread([this, stream] {
        char text[4096];
        while (stream != nullptr && std::fgets(text, sizeof text, stream) != nullptr) {
            std::lock_guard<std::mutex> hold(lock);
            lines.emplace_back(text);
        }
        if (stream != nullptr) std::fclose(stream);
    });
}

std::vector<std::string> ServerProcess::LogLines() {
    std::lock_guard<std::mutex> hold(lock);
    return lines;
}

int ServerProcess::Stop() {
    // A repeated call ends here, so the destructor may follow an explicit Stop().
    if (pid < 0) return -1;
    kill(pid, SIGTERM);
    int code = WaitForExit(pid, 10000);
    if (code < 0) {
        kill(pid, SIGKILL);
        WaitForExit(pid, 10000);
    }
    pid = -1;
    // The join comes after the child's exit, which ends the pipe and with it the reader's loop.
    if (reader.joinable()) reader.join();
    return code;
}

ServerProcess::~ServerProcess() {
    Stop();
}

ScratchPostgres::ScratchPostgres(bool durable) {
    const std::string bin = PostgresBinFolder();
    if (bin.empty()) {
        problem =
            "no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps installs it)";
        return;
    }
    folder = MakeScratchFolder("valtrand-postgres");
    const std::string data = folder + "/data";
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kScratchUser);
        // The folder was made by root for root alone; without the change of owner, initdb could
        // not write in it.
        if (user == nullptr || chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            problem = "cannot hand the scratch folder to the user nobody";
            return;
        }
    }
    if (RunToEnd(AsScratchUser({bin + "/initdb", "-D", data, "-U", "valtrand", "-A", "trust",
                                "--no-sync", "-E", "UTF8", "--locale=C"}),
                 folder + "/initdb.log") != 0) {
        problem = "initdb failed in " + data;
        return;
    }
    port = FreeLoopbackPort();
    pid = Spawn(AsScratchUser({bin + "/postgres", "-D", data, "-p", std::to_string(port), "-k",
                               folder, "-c", "listen_addresses=127.0.0.1", "-c",
                               durable ? "fsync=on" : "fsync=off", "-c", "max_connections=200"}),
                nullptr, folder + "/postgres.log");
    const std::string url = "postgresql://valtrand@127.0.0.1:" + std::to_string(port) + "/postgres";
    // Up to 300 tries with 50 ms pauses, so about 15 s plus the time of the attempts. Success
    // leaves problem empty.
    for (int attempt = 0; attempt < 300; ++attempt) {
        try {
            pqxx::connection probe(url);
            return;
        } catch (const std::exception&) {
            usleep(50000);
        }
    }
    problem = "the scratch PostgreSQL did not start on port " + std::to_string(port);
}

ScratchPostgres::~ScratchPostgres() {
    if (pid > 0) {
        kill(pid, SIGINT);  // fast shutdown
        if (WaitForExit(pid, 20000) < 0) {
            kill(pid, SIGKILL);
            WaitForExit(pid, 5000);
        }
    }
    // The files go after the server has stopped using them. The error code keeps remove_all from
    // throwing out of a destructor.
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

std::string ScratchPostgres::NewDatabase() {
    const std::string base = "postgresql://valtrand@127.0.0.1:" + std::to_string(port) + "/";
    const std::string name = "board" + std::to_string(++databases);
    pqxx::connection connection(base + "postgres");
    // CREATE DATABASE cannot run inside a transaction block. The counter makes the names board1,
    // board2 and so on.
    pqxx::nontransaction work(connection);
    work.exec("CREATE DATABASE " + name);
    return base + name;
}

ScratchPostgres& SharedPostgres() {
    static ScratchPostgres* shared = nullptr;
    if (shared == nullptr) {
        shared = new ScratchPostgres;
        // The handler stops the server and removes its folder at normal program exit.
        std::atexit([] { delete shared; });
    }
    return *shared;
}

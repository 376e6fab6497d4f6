// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-server [--data DIR | --database postgresql://...] [--listen HOST:PORT]
//                 [--key-limit N] [--address-limit N] [--threads N] [--sqlite-sync MODE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "server/server.h"

namespace {

// Turns the command line into a ServerSettings and hands it to RunServer, whose result becomes the
// exit code. ReadArguments takes the options in pairs of name and value, with ReadCount and
// ReadListen parsing the numeric ones. Options not given keep the defaults of ServerSettings,
// which this text repeats, so both must change together. Arguments that are refused print the text
// to stderr and end with 2.
constexpr const char* kUsage =
    "usage: valtrand-server [--data DIR | --database postgresql://...] [--listen HOST:PORT]\n"
    "                       [--key-limit N] [--address-limit N] [--threads N]\n"
    "                       [--sqlite-sync full|normal] [--trust-proxy yes|no]\n"
    "  --data DIR          keep the leaderboard in DIR/valtrand.sqlite (default: .)\n"
    "  --database URL      keep it in PostgreSQL instead (a password is best kept in\n"
    "                      ~/.pgpass or PGPASSWORD rather than in the URL)\n"
    "  --listen HOST:PORT  default 127.0.0.1:8580; port 0 takes any free port\n"
    "  --key-limit N       submissions a minute per player (default 30, 0: none)\n"
    "  --address-limit N   submissions a minute per address (default 120, 0: none)\n"
    "  --threads N         request threads (default: one per core, at least 8)\n"
    "  --sqlite-sync MODE  full: sync every stored jump to disk; normal (default): at\n"
    "                      checkpoints (a crash loses nothing, a power cut the last moments)\n"
    "  --trust-proxy yes   behind a proxy: the address limit counts the last address of\n"
    "                      X-Forwarded-For (only when nothing but the proxy can reach the "
    "server)\n";

bool ReadCount(const char* text, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    // The whole text must be a number: "30x" leaves end at 'x' and is refused. A number too big
    // for long comes back as the largest long and fails the upper bound, so the cast to int cannot
    // lose digits. On failure value keeps what it had.
    if (*text == 0 || *end != 0 || read < 0 || read > 1000000) return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadListen(const std::string& text, ServerSettings& settings) {
    // Searching from the right lets the host hold colons itself: "::1:8580" gives host "::1" and
    // port 8580. A text starting with its only colon has no host and is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    settings.host = text.substr(0, colon);
    // "HOST:" leaves an empty text, which ReadCount refuses. The port is compared only after
    // ReadCount has set it: 70000 passes there but fails here.
    return ReadCount(text.c_str() + colon + 1, settings.port) && settings.port <= 65535;
}

bool ReadArguments(int argc, char** argv, ServerSettings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Each option needs a value, so a name standing last is refused before argv is read for
        // it.
        if (option == "--help" || i + 1 >= argc) return false;
        const char* value = argv[++i];
        bool read = true;
        if (option == "--data") {
            settings.dataFolder = value;
        } else if (option == "--database") {
            settings.databaseUrl = value;
        } else if (option == "--listen") {
            read = ReadListen(value, settings);
        } else if (option == "--key-limit") {
            read = ReadCount(value, settings.submissionsPerKey);
        } else if (option == "--address-limit") {
            read = ReadCount(value, settings.submissionsPerAddress);
        } else if (option == "--sqlite-sync") {
            read = std::strcmp(value, "full") == 0 || std::strcmp(value, "normal") == 0;
            // A misspelt mode also sets false here, but read is then false and the settings go
            // unused.
            settings.sqliteDurable = std::strcmp(value, "full") == 0;
        } else if (option == "--trust-proxy") {
            read = std::strcmp(value, "yes") == 0 || std::strcmp(value, "no") == 0;
            settings.trustProxy = std::strcmp(value, "yes") == 0;
        } else if (option == "--threads") {
            read = ReadCount(value, settings.threads);
        } else {
            read = false;
        }
        if (!read) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    if (!ReadArguments(argc, argv, settings)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return RunServer(settings);
}

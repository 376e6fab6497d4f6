// SPDX-License-Identifier: GPL-3.0-or-later
// snapshot: runs the real game from its run folder on SDL's offscreen driver, plays an input
// script into it and writes chosen frames as PNG files and chosen state per frame as CSV.
//
//   snapshot --script FILE [--out DIR] [--csv FILE --columns a,b,c] [--seed N]
//   snapshot --list-columns
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "game/shell/shell.h"
#include "platform/window.h"
#include "tools/harness/graphics_libraries.h"
#include "tools/harness/script.h"
#include "tools/harness/state_table.h"

namespace {

std::vector<std::string> SplitColumns(const std::string& text) {
    std::vector<std::string> columns;
    std::istringstream stream(text);
    for (std::string column; std::getline(stream, column, ',');) {
        if (!column.empty()) columns.push_back(column);
    }
    return columns;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: snapshot --script FILE [--out DIR] [--csv FILE --columns a,b,c] "
                 "[--seed N]\n       snapshot --list-columns\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

MessageBoxAnswer PrintMessageBox(const char* text, const char* caption, MessageBoxKind) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return MessageBoxAnswer::Yes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scriptPath;
    std::string seedText;
    std::string columns;
    ScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--list-columns") {
            for (const std::string& name : StateValueNames()) std::printf("%s\n", name.c_str());
            return 0;
        } else if (argument == "--script" && hasValue) {
            scriptPath = argv[++i];
        } else if (argument == "--out" && hasValue) {
            options.outputFolder = argv[++i];
        } else if (argument == "--csv" && hasValue) {
            options.csvPath = argv[++i];
        } else if (argument == "--columns" && hasValue) {
            columns = argv[++i];
        } else if (argument == "--seed" && hasValue) {
            seedText = argv[++i];
        } else {
            return Usage();
        }
    }
    std::string script;
    if (scriptPath.empty() || !ReadFile(scriptPath, script)) return Usage();
    options.csvColumns = SplitColumns(columns);
    for (const std::string& column : options.csvColumns) {
        double unused = 0;
        if (!ReadStateValue(column, unused)) {
            std::fprintf(stderr, "snapshot: no column named %s (see --list-columns)\n",
                         column.c_str());
            return 2;
        }
    }

    // Always offscreen: frames are read back after the swap, which only a single-buffered
    // surface keeps.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useFixedRandomSeed = true;
    fixedRandomSeed = 1;
    ScriptSeed(script, fixedRandomSeed);
    if (!seedText.empty())
        fixedRandomSeed = static_cast<unsigned>(std::strtoul(seedText.c_str(), nullptr, 10));
    PlatformSetMessageBoxRecorder(PrintMessageBox);
    PlatformSetFrameLimit(false);

    // The window is torn down before the end: keep Mesa's names for the leak checker.
    KeepGraphicsLibrariesLoaded();
    InitProgramState();
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, false)) return 1;
    std::string error;
    const bool played = RunScript(script, options, error);
    if (!played) std::fprintf(stderr, "snapshot: %s\n", error.c_str());
    DestroyGameWindow();
    ReleaseSoundEngine();
    return played ? 0 : 1;
}

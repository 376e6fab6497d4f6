// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Keeps the list of fuzz targets and the scratch folder they write in. Targets join the list from
// static initialisers, before main runs. EnterFuzzScratchFolder has to come before WriteFuzzFile,
// whose relative paths then land in the folder named here, and the exit handler removes it.
std::string scratchFolder;

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

std::vector<FuzzTargetEntry>& FuzzTargets() {
    // Made on first use, so registering works whatever order the source files are initialised in.
    static std::vector<FuzzTargetEntry> targets;
    return targets;
}

bool RegisterFuzzTarget(const char* name, FuzzFunction run) {
    FuzzTargets().push_back({name, run});
    return true;
}

void EnterFuzzScratchFolder() {
    // A target may call this for each input; only the first call makes a folder.
    if (!scratchFolder.empty()) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "valtrand-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern.
    if (!mkdtemp(pattern.data())) {
        std::perror("valtrand fuzz: scratch folder");
        std::abort();
    }
    scratchFolder = pattern;
    std::atexit(RemoveScratchFolder);
    std::filesystem::current_path(scratchFolder);
    std::filesystem::create_directories("data");
    std::filesystem::create_directories("textures");
}

void WriteFuzzFile(const char* path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        std::abort();
    }
    if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

std::vector<std::string> SplitFuzzInput(const uint8_t* data, size_t size, int count) {
    std::vector<std::string> parts(static_cast<size_t>(count) + 1);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        // Later zero bytes stay as data: with count 1, the bytes a 0 b 0 c give "a" and then b 0
        // c.
        if (data[i] == 0 && part < static_cast<size_t>(count)) {
            ++part;
        } else {
            parts[part] += static_cast<char>(data[i]);
        }
    }
    return parts;
}

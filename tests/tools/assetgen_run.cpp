// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/assetgen_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Runs the generator through the shell and handles the folders that tests give it or compare.
std::string RunFolder() {
    return VALTRAND_RUN_DIR;
}

std::string NewScratchFolder(const char* tag) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("valtrand-") + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern must be writable; on failure the caller gets
    // an empty string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

bool RunAssetgen(const std::string& folder, const char* option) {
    // The generator is built next to the run folder, in the build tree.
    const fs::path tool =
        fs::path(VALTRAND_RUN_DIR).parent_path() / "tools" / "assetgen" / "assetgen";
    // Single quotes keep paths with spaces whole, so a path must not contain one itself.
    const std::string command = "'" + tool.string() + "' " +
                                (option ? std::string(option) + " " : "") + "'" + folder +
                                "' > /dev/null";
    return std::system(command.c_str()) == 0;
}

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order; sorting lets two folders' lists be compared
    // directly.
    std::sort(files.begin(), files.end());
    return files;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The hill files the game ships: the built-in hill as a file, written from the compiled
// values so the two can never drift apart.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/assetgen.h"

std::vector<HillEntry> ShippedHills() {
    return {BuiltInHill()};
}

bool WriteHillFiles(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", folder.c_str());
        return false;
    }
    bool ok = true;
    for (const HillEntry& hill : ShippedHills()) {
        const std::filesystem::path path = std::filesystem::path(folder) / (hill.name + ".hill");
        const std::string text = HillText(hill);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fclose(file) == 0 && written && ok;
    }
    return ok;
}

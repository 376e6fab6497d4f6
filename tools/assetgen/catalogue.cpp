// SPDX-License-Identifier: GPL-3.0-or-later
// The texture catalogue in the order the game loads it, each group painted by its own file.
#include <cstring>

#include "tools/assetgen/assetgen.h"

namespace {

struct ShownAspect {
    const char* prefix;
    float aspect;
};

// How the game stretches each picture: the painters draw at this aspect in square pixels
// and resample to the stored power-of-two size.
constexpr ShownAspect kShownAspects[] = {
    {"menuBG", 7.0f / 4.0f},
    {"menu2", 2.9f / 2.2f},
    {"logo", 2},
    {"title2", 2},
    {"button_", 1.07f / 0.2f},
    {"ENG_button_", 1.07f / 0.2f},
    {"GER_button_", 1.07f / 0.2f},
    {"windStat", 1.25f},
    {"wind", 3},
    {"stat", 580.0f / 35.0f},
    {"playerstat", 9.9f},
    {"hill1", 1.6f},
    {"euromap", 1},
    {"austriamap", 1},
    {"hill-", 1.6f},
    {"map-", 1},
    {"rozbieg", 0.5f},
    {"boknajazdu1t", 2},
    {"boknajazdu1", 1.5f},
    {"metal", 0.4f},
    {"ads", 4},
    {"sky65", 2},
    {"kask", 2},
    {"wit2", 2},
    {"gogle", 8},
    {"neck", 1.8f},
    {"alanSled", 0.25f},
    {"atomixSled", 0.25f},
    {"fishenSled", 0.25f},
    {"rosigmolSled", 0.25f},
};

// Flags and spectators by their shape of name.
bool IsFlag(const std::string& file) {
    return file.size() == 7 && file.compare(3, 4, ".bmp") == 0 && file[0] >= 'A' &&
           file[0] <= 'Z' && file[1] >= 'A' && file[1] <= 'Z' && file[2] >= 'A';
}

bool IsSpectator(const std::string& file) {
    return file.size() >= 6 && file[0] >= 'A' && file[0] <= 'G' && file[1] >= '1' &&
           file[1] <= '4' && (file[2] == '.' || file[2] == 'b');
}

}  // namespace

float ShownAspectOf(const std::string& file) {
    if (IsFlag(file)) return 25.0f / 12.0f;
    // A card 1 wide and 2 high shows 0.9 of the picture's width.
    if (IsSpectator(file)) return 0.5f / 0.9f;
    for (const ShownAspect& s : kShownAspects) {
        if (file.rfind(s.prefix, 0) == 0) return s.aspect;
    }
    return 1;
}

TextureEntry MakeEntry(const std::string& file, const Canvas& painted, int width, int height,
                       Transparency mode) {
    TextureEntry e{file, width, height, ShownAspectOf(file), mode, {}};
    e.picture = (painted.width == width && painted.height == height)
                    ? painted
                    : Resample(painted, width, height);
    return e;
}

std::vector<TextureEntry> PaintAllTextures() {
    // The groups paint in parallel, each into its own list; the lists are joined in
    // catalogue order, so the result is the same however the threads are scheduled.
    void (*const groups[])(std::vector<TextureEntry>&) = {
        PaintHillSurfaces, PaintJumperTextures, PaintMaps,
        PaintFlags,        PaintOverlay,        PaintSky,
        PaintFont,         PaintTitles,         PaintMenuBackgrounds,
        PaintButtons,      PaintSpectators,     PaintHillPictures,
        PaintCountryMaps,
    };
    constexpr int kGroups = sizeof groups / sizeof groups[0];
    std::vector<std::vector<TextureEntry>> painted(kGroups);
    ParallelFor(kGroups, [&](int i) { groups[i](painted[i]); });
    std::vector<TextureEntry> out;
    for (auto& group : painted) {
        for (TextureEntry& e : group) out.push_back(std::move(e));
    }
    return out;
}

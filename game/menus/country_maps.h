// SPDX-License-Identifier: GPL-3.0-or-later
// The countries the hill selection has a map of. Each map (textures/map-CODE.bmp) is the map
// of Europe enlarged around the country: a hill's place on the map of Europe (0..1 across
// and down) lands on the country's map at 0.5 + (place - centre) * zoom. The asset generator
// paints the maps from this table and the hill selection marks the hills on them by it, so
// the two cannot disagree. Plain values only: the generator includes it without OpenGL.
#pragma once

#include <cstring>

struct CountryMap {
    const char* code;  // as in the hill files
    const char* name;  // shown on the map and on the hill's picture
    float centreX, centreY;
    float zoom;
};

inline constexpr CountryMap kCountryMaps[] = {
    {"AUT", "AUSTRIA", 0.519f, 0.527f, 4.5f},  {"GER", "GERMANY", 0.455f, 0.41f, 3},
    {"SUI", "SWITZERLAND", 0.405f, 0.557f, 6}, {"POL", "POLAND", 0.646f, 0.39f, 3.2f},
    {"NOR", "NORWAY", 0.617f, -0.037f, 1.6f},  {"FIN", "FINLAND", 0.798f, -0.05f, 2.3f},
    {"SLO", "SLOVENIA", 0.555f, 0.578f, 9},
};

// The country's map, or null for a country without one.
inline const CountryMap* FindCountryMap(const char* code) {
    for (const CountryMap& map : kCountryMaps) {
        if (std::strcmp(map.code, code) == 0) return &map;
    }
    return nullptr;
}

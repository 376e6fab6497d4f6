// SPDX-License-Identifier: GPL-3.0-or-later
// The default data files: settings, equipment, the World Cup roster and its count file.
// A file that is already there is left alone, so a player's choices survive a rebuild.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace {

struct Competitor {
    const char* firstName;  // at most 11 characters
    const char* surname;    // at most 15 characters
    int flag;               // index into the flag table, AUT = 0 ... USA = 21
};

// Twenty invented jumpers from fifteen nations; plain ASCII for the bitmap font.
constexpr Competitor kRoster[] = {
    {"Tobias", "Almhofer", 0},    {"Kacper", "Wierzbowski", 14}, {"Eirik", "Fjellvang", 13},
    {"Haruto", "Yukimura", 9},    {"Jonas", "Brandhuber", 7},    {"Luka", "Zupanec", 19},
    {"Aleksi", "Kuusisaari", 5},  {"Reto", "Walserberg", 18},    {"Ondrej", "Lastovka", 3},
    {"Florian", "Gschwandtl", 0}, {"Sindre", "Hovdalen", 13},    {"Bartosz", "Grabowiec", 14},
    {"Matevz", "Rupnikar", 19},   {"Lennart", "Vogelsang", 7},   {"Davide", "Montalbi", 8},
    {"Tyler", "Brookfield", 21},  {"Dmitri", "Zarechny", 16},    {"Nurlan", "Abenov", 10},
    {"Rasmus", "Kuuskmaa", 4},    {"Owen", "Halloway", 2},
};

struct DefaultFile {
    const char* name;
    std::string text;
};

std::string Lines(std::string (*field)(const Competitor&)) {
    std::string text;
    for (const Competitor& c : kRoster) {
        if (!text.empty()) text += '\n';  // no line break after the last line
        text += field(c);
    }
    return text;
}

std::vector<DefaultFile> DefaultFiles() {
    return {
        // Half pace: the speed at which the hill flies as its profile and points intend (a
        // calm jump timed well goes about 180 m); at full pace the best is about 90 m.
        {"speed.zqd", "2"},
        {"lang.zqd", "2"},
        {"detal.zqd", "3"},
        // Equipment: a blue helmet, orange sleeves to match the chest and belly (always
        // orange), white gloves, blue trousers, white boots and the blue-and-orange skis.
        {"helm.zqd", "5"},
        {"rekawy.zqd", "2"},
        {"rekawice.zqd", "6"},
        {"spodnie.zqd", "5"},
        {"buty.zqd", "6"},
        {"narty.zqd", "2"},
        {"imiona.zqd", Lines([](const Competitor& c) { return std::string(c.firstName); })},
        {"nazwiska.zqd", Lines([](const Competitor& c) { return std::string(c.surname); })},
        {"flagi.zqd", Lines([](const Competitor& c) { return std::to_string(c.flag); })},
        // The readers take one character of it and never use the value; "2" is what they
        // would read from the true count, 20.
        {"LiczbaZawodnikow.zqd", "2"},
    };
}

}  // namespace

bool WriteDefaultData(const std::string& dataDir) {
    bool ok = true;
    for (const DefaultFile& f : DefaultFiles()) {
        const std::filesystem::path path = std::filesystem::path(dataDir) / f.name;
        std::error_code error;
        if (std::filesystem::exists(path, error)) continue;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        const bool written = std::fwrite(f.text.data(), 1, f.text.size(), file) == f.text.size();
        ok = std::fclose(file) == 0 && written && ok;
    }
    return ok;
}

std::string DefaultDataText(const std::string& name) {
    for (const DefaultFile& f : DefaultFiles()) {
        if (name == f.name) return f.text;
    }
    return {};
}

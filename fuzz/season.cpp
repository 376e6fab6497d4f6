// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the season file: reading never crashes, a season it accepts writes back to a
// text that reads to the same season, and its tables can be drawn up; one it refuses says why.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/competition/competition.h"

FUZZ_TARGET(season) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SeasonState read;
    int line = 0;
    std::string reason;
    const bool accepted = ReadSeasonText(text, read, line, reason);
    if (!accepted && reason.empty()) std::abort();
    if (accepted) {
        const std::string written = SeasonText(read);
        SeasonState again;
        if (!ReadSeasonText(written, again, line, reason) || SeasonText(again) != written)
            std::abort();
        const int count = static_cast<int>(read.competitions.size());
        for (int k = 0; k < count; ++k) {
            if (CompetitionStandings(read, k).size() != static_cast<size_t>(read.competitors))
                std::abort();
        }
        if (OverallStandings(read, read.current).size() != static_cast<size_t>(read.competitors))
            std::abort();
    }
    EnterFuzzScratchFolder();
    std::filesystem::create_directories("data");
    WriteFuzzFile(kSeasonFile, data, size);
    if (LoadSeason() != accepted) std::abort();
    if (!accepted && seasonProblem.empty()) std::abort();
}

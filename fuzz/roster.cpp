// SPDX-License-Identifier: GPL-3.0-or-later
// The roster files: first names, surnames and flags, one input cut at its zero bytes into
// the three; read as the World Cup reads them and line by line at every buffer size the
// screens use.
#include "fuzz/fuzz_target.h"
#include "game/competition/competition.h"

FUZZ_TARGET(roster) {
    const std::vector<std::string> parts = SplitFuzzInput(data, size, 2);
    const char* const files[3] = {kFirstNamesFile, kSurnamesFile, kFlagsFile};
    for (int i = 0; i < 3; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(parts[i].data());
        WriteFuzzFile(files[i], bytes, parts[i].size());
    }
    ReadRosterForWorldCup();
    // No cap on the entries: a reading loop that never meets the end shows as a hang.
    for (const int lineSize : {2, 4, 12, 16}) {
        RosterFile file = OpenRosterFile(kFirstNamesFile);
        char line[16];
        while (!file.ended) ReadRosterLine(file, line, lineSize);
        CloseRosterFile(file);
    }
}

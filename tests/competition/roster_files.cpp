// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/competition/roster_files.h"

#include <filesystem>

#include "game/competition/competition.h"
#include "tests/support/test_files.h"

// Turns line lists into roster file text, puts the three files on disk or removes them, and resets
// the roster table with the cup's globals. Files and globals both outlive a single test, so
// whatever one test leaves behind would be there for the next.
std::string JoinLines(const std::vector<std::string>& lines, bool closingBreak) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    if (closingBreak) text += '\n';
    return text;
}

std::vector<std::string> NumberedLines(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

namespace {

void WriteFile(const char* path, const std::string& text) {
    // A test may have left a folder at this path, and a folder cannot be written as a file;
    // remove_all takes either. With the error code overload a failed removal is reported there
    // instead of thrown.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    WriteBinaryFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

void WriteRosterFiles(const std::string& firstNames, const std::string& surnames,
                      const std::string& flags) {
    WriteFile(kFirstNamesFile, firstNames);
    WriteFile(kSurnamesFile, surnames);
    WriteFile(kFlagsFile, flags);
}

void RemoveRosterFiles() {
    std::error_code ignored;
    for (const char* file : {kFirstNamesFile, kSurnamesFile, kFlagsFile}) {
        std::filesystem::remove_all(file, ignored);
    }
}

void ClearWorldCup() {
    for (CompetitorRecord& record : roster) record = CompetitorRecord{};
    competitorCount = 0;
    currentCompetitor = 0;
    worldCupFinished = false;
}

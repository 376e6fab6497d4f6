// SPDX-License-Identifier: GPL-3.0-or-later
// Roster files in the test folder's data/, and a clean roster table and World Cup.
#pragma once

#include <string>
#include <vector>

// The lines joined by '\n', with a closing line break only when asked.
std::string JoinLines(const std::vector<std::string>& lines, bool closingBreak = false);

// prefix + 1 ... prefix + count.
std::vector<std::string> NumberedLines(const std::string& prefix, int count);

// Writes the three roster files byte for byte.
void WriteRosterFiles(const std::string& firstNames, const std::string& surnames,
                      const std::string& flags);
void RemoveRosterFiles();

// Every record zero, competitorCount 0, the World Cup at its first competitor.
void ClearWorldCup();

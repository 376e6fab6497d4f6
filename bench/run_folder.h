// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that run the real game share: a scratch run folder and a machine of
// fewer cores.
#pragma once

#include <filesystem>

// The jumps a benchmark plays would be kept as replays and could set records, which then
// fly as the ghost in later runs; and the options a developer last played with (computer
// rivals, the cup season, hints) would change what the rows draw. So it plays in a copy of
// the run folder without the player's replays, records and options, as the game is
// installed (the pictures linked, not copied); the caller removes it.
std::filesystem::path MakeScratchRunFolder(const std::filesystem::path& run);

// A machine with n cores: this process and every thread it starts kept on the first n of
// the cores it may use, and the software renderer told to start as many fill threads as it
// would find there (unless LP_NUM_THREADS says otherwise).
bool KeepToCores(int n);

// The start every such benchmark makes: kept to n cores when n > 0, SDL's offscreen and dummy
// drivers unless set, a scratch run folder as the working folder, the fixed random seed and
// the program's state. Returns the folder (for the caller to remove), or empty when the cores
// could not be kept to.
std::filesystem::path StartInScratchRunFolder(const std::filesystem::path& run, int cores);

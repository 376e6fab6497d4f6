// SPDX-License-Identifier: GPL-3.0-or-later
// The kept replays a player can pick from: those kept with S in replays/, those the records
// kept in replays/records/ (older games kept these in replays/ too), newest first.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay/replay.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMostListed = 5000;  // a folder of more than this is not the game's doing

bool IsReplayFile(const fs::directory_entry& entry) {
    std::error_code ignored;
    return entry.is_regular_file(ignored) && entry.path().extension() == ".replay";
}

// Sorts like the date: "2026-12-18 20:01:33" and the name "2026-12-18_200133_..." alike.
std::string DateKey(const KeptReplay& kept) {
    if (!kept.playable) return fs::path(kept.path).filename().string();
    std::string key;
    for (char c : kept.header.date) {
        if (c == ' ') key += '_';
        if (c != ' ' && c != ':') key += c;
    }
    return key;
}

void ListFolder(const char* folder, bool record, std::vector<KeptReplay>& list) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!IsReplayFile(*it) || list.size() >= kMostListed) continue;
        KeptReplay kept;
        kept.path = std::string(folder) + "/" + it->path().filename().string();
        kept.record = record;
        ReplayFile replay;
        kept.playable = LoadReplayFile(kept.path.c_str(), replay, kept.problem);
        kept.header = replay.header;
        kept.worldCup = replay.recording.worldCup;
        list.push_back(std::move(kept));
    }
}

}  // namespace

std::vector<KeptReplay> ListKeptReplays() {
    std::vector<KeptReplay> list;
    ListFolder(kReplayFolder, false, list);
    ListFolder(kRecordReplayFolder, true, list);
    std::vector<std::string> keys;
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        order[i] = i;
        keys.push_back(DateKey(list[i]));
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys[a] != keys[b]) return keys[a] > keys[b];
        return list[a].path < list[b].path;
    });
    std::vector<KeptReplay> sorted;
    sorted.reserve(list.size());
    for (size_t i : order) sorted.push_back(std::move(list[i]));
    return sorted;
}

bool KeptReplaysExist() {
    for (const char* folder : {kReplayFolder, kRecordReplayFolder}) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (IsReplayFile(*it)) return true;
        }
    }
    return false;
}

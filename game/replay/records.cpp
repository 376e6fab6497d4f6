// SPDX-License-Identifier: GPL-3.0-or-later
// Personal records per hill, speed and mode, kept in data/records.zqd:
//
//   valtrand-records 1
//   record training 1 183 301.2 312.4 180 replays/2026-12-18_200133_training_183m.replay AUSTRIA K
//   190
//
// after "record": the mode, the speed, the best distance and that jump's points, the best
// points and that jump's distance, the kept replay of the best distance ("-" for none), and
// the hill's name. Training and World Cup points count from different bases (228 and 60),
// so each mode keeps its own records.
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "game/replay/replay.h"
#include "game/settings/settings.h"

RecordsTable records;

namespace {

constexpr const char* kRecordsMagic = "valtrand-records 1";
constexpr int kSaveNoteFrames = 180;

// The next word up to a space; the rest after it.
std::string_view TakeWord(std::string_view& rest) {
    const size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

// Only a kept replay's own kind of name: replays/ or replays/records/ (where records keep
// theirs; older games kept them in replays/) followed by letters, digits, '_', '-', '.', and
// never "..".
bool ReplayPathIsPlain(std::string_view path) {
    std::string_view folder = "replays/records/";
    if (path.substr(0, folder.size()) != folder) folder = "replays/";
    if (path.substr(0, folder.size()) != folder || path.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : path.substr(folder.size())) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return path.size() > folder.size() && path.size() < 200;
}

bool ParseRecordLine(std::string_view line, HillRecord& record) {
    if (TakeWord(line) != "record") return false;
    const std::string_view mode = TakeWord(line);
    if (mode != "training" && mode != "worldcup") return false;
    record.worldCup = mode == "worldcup";
    long distance = 0;
    long pointsDistance = 0;
    const std::string_view speed = TakeWord(line);
    const std::string_view bestDistance = TakeWord(line);
    const std::string_view distancePoints = TakeWord(line);
    const std::string_view bestPoints = TakeWord(line);
    const std::string_view pointsJumpDistance = TakeWord(line);
    const std::string_view replay = TakeWord(line);
    if (!ReadRealNumber(speed, record.speed) ||
        !ReadWholeNumber(bestDistance, 0, 100000, distance) ||
        !ReadRealNumber(distancePoints, record.bestDistancePoints) ||
        !ReadRealNumber(bestPoints, record.bestPoints) ||
        !ReadWholeNumber(pointsJumpDistance, 0, 100000, pointsDistance)) {
        return false;
    }
    if (replay != "-" && !ReplayPathIsPlain(replay)) return false;
    if (line.empty() || line.size() > 64) return false;
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    }
    record.bestDistance = static_cast<int>(distance);
    record.bestPointsDistance = static_cast<int>(pointsDistance);
    record.bestDistanceReplay = replay == "-" ? "" : std::string(replay);
    record.hill = std::string(line);
    return true;
}

HillRecord* FindRecordToChange(RecordsTable& table, const std::string& hill, bool worldCup,
                               float speed) {
    for (HillRecord& record : table.records) {
        if (record.hill == hill && record.worldCup == worldCup && record.speed == speed) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace

std::string FormatRecords(const RecordsTable& table) {
    std::string text = std::string(kRecordsMagic) + "\n";
    for (const HillRecord& record : table.records) {
        text += "record ";
        text += record.worldCup ? "worldcup " : "training ";
        text += FloatText(record.speed) + " " + std::to_string(record.bestDistance) + " " +
                FloatText(record.bestDistancePoints) + " " + FloatText(record.bestPoints) + " " +
                std::to_string(record.bestPointsDistance) + " ";
        text += record.bestDistanceReplay.empty() ? "-" : record.bestDistanceReplay;
        text += " " + record.hill + "\n";
    }
    return text;
}

RecordsTable ParseRecords(const char* text, size_t size) {
    RecordsTable table;
    if (text == nullptr) return table;
    std::string_view rest(text, size);
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            // Another format: nothing in it can be trusted to mean what this game means.
            if (line != kRecordsMagic) return table;
            first = false;
            continue;
        }
        HillRecord record;
        if (!ParseRecordLine(line, record)) continue;
        if (FindRecordToChange(table, record.hill, record.worldCup, record.speed)) continue;
        if (table.records.size() < 1000) table.records.push_back(record);
    }
    return table;
}

void ReadRecords(const char* path) {
    records = RecordsTable{};
    FILE* file = OpenPlayerFile(path, "rb");
    if (file == nullptr) return;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < 1000000) {
        text.append(buffer, got);
    }
    std::fclose(file);
    records = ParseRecords(text.data(), text.size());
}

bool WriteRecords(const RecordsTable& table, const char* path) {
    const std::string text = FormatRecords(table);
    return WriteFileAtomically(path, text.data(), text.size());
}

const HillRecord* FindRecord(const RecordsTable& table, const std::string& hill, bool worldCup,
                             float speed) {
    return FindRecordToChange(const_cast<RecordsTable&>(table), hill, worldCup, speed);
}

bool EnterJump(RecordsTable& table, const std::string& hill, bool worldCup, float speed,
               int distance, float points, const std::string& replayPath) {
    HillRecord* record = FindRecordToChange(table, hill, worldCup, speed);
    if (record == nullptr) {
        HillRecord first;
        first.hill = hill;
        first.worldCup = worldCup;
        first.speed = speed;
        first.bestDistance = distance;
        first.bestDistancePoints = points;
        first.bestDistanceReplay = replayPath;
        first.bestPoints = points;
        first.bestPointsDistance = distance;
        table.records.push_back(first);
        return true;
    }
    const bool longer = distance > record->bestDistance ||
                        (distance == record->bestDistance && points > record->bestDistancePoints);
    const bool higher = points > record->bestPoints;
    if (longer) {
        record->bestDistance = distance;
        record->bestDistancePoints = points;
        record->bestDistanceReplay = replayPath;
    }
    if (higher) {
        record->bestPoints = points;
        record->bestPointsDistance = distance;
    }
    return longer || higher;
}

namespace {

// A record is announced only once the records file holds it; otherwise the table goes back
// to what the file holds and the player is told why. A record kept without its replay says
// so too (the ghost cannot fly it).
void KeepNewRecord(const RecordsTable& before, int replayError, const std::string& superseded) {
    if (!WriteRecords(records)) {
        records = before;
        ShowSaveNote(false, atomicWriteError);
        return;
    }
    // The same jump kept before at a shorter distance (it left the snow again): no record
    // points at that file any more.
    if (!superseded.empty() && superseded != recordKeeping.recordPath) {
        std::error_code ignored;
        std::filesystem::remove(superseded, ignored);
    }
    recordKeeping.newRecord = true;
    ghost.replayPath.clear();
    if (replayError != 0) ShowSaveNote(false, replayError);
}

}  // namespace

// A landing of the player's counts once the marks have stopped rolling; the figures may still
// change if the jumper leaves the snow again, and then count again.
void KeepRecords() {
    // With own records on, records, their replays and the ghost belong to the player's jumps.
    if (gameOptions.ownRecords && recordKeeping.computerJump) return;
    const JumpState& state = jump;
    if (!JumpEndedOnGround(state) || state.twoFootRamping || state.telemarkRamping ||
        state.fallRamping || !(state.posZ > currentHill.landingZ[0])) {
        return;
    }
    // Whole metres in the records, on every hill.
    const int distance = static_cast<int>(JumpDistance());
    if (distance <= 0) return;
    const bool worldCup = liveRecording.worldCup;
    const float points = JumpPoints(worldCup);
    if (distance == recordKeeping.enteredDistance &&
        std::bit_cast<uint32_t>(points) == std::bit_cast<uint32_t>(recordKeeping.enteredPoints)) {
        return;
    }
    recordKeeping.enteredDistance = distance;
    recordKeeping.enteredPoints = points;

    const HillRecord* old = FindRecord(records, CurrentHillEntry().label, worldCup, speedFactor);
    const bool longer = old == nullptr || distance > old->bestDistance ||
                        (distance == old->bestDistance && points > old->bestDistancePoints);
    const bool higher = old == nullptr || points > old->bestPoints;
    if (!longer && !higher) return;
    // The longest jump is kept as a replay: the ghost flies it.
    std::string path;
    int replayError = 0;
    const std::string superseded = recordKeeping.recordPath;
    if (longer && !SaveCurrentReplay(path, ReplayKeeper::Records)) {
        path.clear();
        replayError = atomicWriteError;
    }
    const RecordsTable before = records;
    EnterJump(records, CurrentHillEntry().label, worldCup, speedFactor, distance, points, path);
    KeepNewRecord(before, replayError, superseded);
}

void ShowSaveNote(bool saved, int error) {
    recordKeeping.noteSaved = saved;
    recordKeeping.noteError = saved ? 0 : error;
    recordKeeping.noteFrames = kSaveNoteFrames;
}

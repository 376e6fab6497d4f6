// SPDX-License-Identifier: GPL-3.0-or-later
// The player's equipment: six small files written by the equipment editor, looked at on
// every placement of the figure so an edit shows on the next frame, and read again only where
// a file changed (or the value held is no longer the one read from it).
#include <sys/stat.h>

#include <cstdio>

#include "game/jump/jump.h"
#include "game/settings/player_file.h"
#include "game/settings/settings_file.h"

int helmetColour = 0, sleevesColour = 0, glovesColour = 0, trousersColour = 0, bootsColour = 0,
    skiModel = 0;
bool equipmentUnsaved = false;
bool equipmentHeld = false;

namespace {

// Reads the leading number of the file's first line (at most 3 characters) into value.
// A file that cannot be opened or read, or holds nothing at all, leaves value as it was, so
// the figure keeps the colour it had rather than losing it to a file a crash or a full disk
// emptied. Anything else without leading digits reads as 0.
void ReadEquipmentFile(const char* path, int& value) {
    FILE* file = OpenPlayerFile(path, "r");
    if (file == nullptr) return;
    char text[4] = {};
    const bool gotLine = std::fgets(text, sizeof text, file) != nullptr;
    std::fclose(file);
    if (!gotLine) return;
    value = ParseLeadingInt(text);
}

// What tells one version of a file from the next: a write in place changes its times, the
// atomic writer's rename gives it another inode. Where the clock only counts seconds (Windows)
// two edits within one second could look alike, so there every look reads the file.
struct FileStamp {
    bool present = false;
    long long modified = 0, modifiedNs = 0, changed = 0, changedNs = 0, size = 0, inode = 0,
              device = 0;

    bool operator==(const FileStamp&) const = default;
};

bool StampOf(const char* path, FileStamp& stamp) {
#if defined(__linux__)
    struct stat info {};
    stamp = {};
    if (stat(path, &info) != 0) return true;
    stamp.present = true;
    stamp.modified = info.st_mtim.tv_sec;
    stamp.modifiedNs = info.st_mtim.tv_nsec;
    stamp.changed = info.st_ctim.tv_sec;
    stamp.changedNs = info.st_ctim.tv_nsec;
    stamp.size = static_cast<long long>(info.st_size);
    stamp.inode = static_cast<long long>(info.st_ino);
    stamp.device = static_cast<long long>(info.st_dev);
    return true;
#else
    (void)path;
    (void)stamp;
    return false;
#endif
}

// One equipment file as last read: its stamp then, and the value it left.
struct ReadFile {
    const char* path;
    int* value;
    bool read = false;
    FileStamp stamp;
    int valueAfter = 0;
};

ReadFile equipmentFiles[6] = {
    {kHelmetFile, &helmetColour, false, {}, 0}, {kSleevesFile, &sleevesColour, false, {}, 0},
    {kGlovesFile, &glovesColour, false, {}, 0}, {kTrousersFile, &trousersColour, false, {}, 0},
    {kBootsFile, &bootsColour, false, {}, 0},   {kSkisFile, &skiModel, false, {}, 0}};

void ReadIfChanged(ReadFile& file) {
    FileStamp now;
    const bool stamped = StampOf(file.path, now);
    if (stamped && file.read && now == file.stamp && *file.value == file.valueAfter) return;
    ReadEquipmentFile(file.path, *file.value);
    // A file that changed while it was read is read again at the next look.
    FileStamp after;
    file.read = stamped && StampOf(file.path, after) && after == now;
    file.stamp = now;
    file.valueAfter = *file.value;
}

}  // namespace

void ReadEquipment() {
    // The files still hold the save before the one that failed; the player's choice is here.
    if (equipmentUnsaved) return;
    for (ReadFile& file : equipmentFiles) ReadIfChanged(file);
}

void GetEquipment(int (&values)[6]) {
    values[0] = helmetColour;
    values[1] = sleevesColour;
    values[2] = glovesColour;
    values[3] = trousersColour;
    values[4] = bootsColour;
    values[5] = skiModel;
}

void SetEquipment(const int (&values)[6]) {
    helmetColour = values[0];
    sleevesColour = values[1];
    glovesColour = values[2];
    trousersColour = values[3];
    bootsColour = values[4];
    skiModel = values[5];
}

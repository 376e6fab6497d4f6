// SPDX-License-Identifier: GPL-3.0-or-later
// The player's equipment: six small files written by the equipment editor, read afresh on
// every draw of the figure so an edit shows on the next frame.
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

}  // namespace

void ReadEquipment() {
    // The files still hold the save before the one that failed; the player's choice is here.
    if (equipmentUnsaved) return;
    ReadEquipmentFile(kHelmetFile, helmetColour);
    ReadEquipmentFile(kSleevesFile, sleevesColour);
    ReadEquipmentFile(kGlovesFile, glovesColour);
    ReadEquipmentFile(kTrousersFile, trousersColour);
    ReadEquipmentFile(kBootsFile, bootsColour);
    ReadEquipmentFile(kSkisFile, skiModel);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks in the equipment editor: the swatch grid and Back. Every click saves all six
// choices, so the files always hold what the editor shows.
#include <cstdio>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/settings/atomic_file.h"

int equipmentSaveError = 0;

namespace {

struct ClickRange {
    int from;
    int to;
};

// Rows: helmet, sleeves, gloves, trousers, boots, skis.
constexpr ClickRange kRows[6] = {{130, 147}, {160, 177}, {193, 212},
                                 {225, 245}, {258, 276}, {290, 310}};
// Columns: values 1 to 6.
constexpr ClickRange kColumns[6] = {{225, 245}, {260, 280}, {295, 315},
                                    {330, 350}, {365, 385}, {400, 420}};

int* const kRowItems[6] = {&helmetColour,   &sleevesColour, &glovesColour,
                           &trousersColour, &bootsColour,   &skiModel};

int FindRange(const ClickRange (&ranges)[6], int value) {
    for (int i = 0; i < 6; ++i) {
        if (value >= ranges[i].from && value <= ranges[i].to) return i;
    }
    return -1;
}

bool WriteValue(const char* file, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteTextFile(file, text);
}

}  // namespace

// Every file is tried even after one fails. A file that cannot be written (no data folder,
// a full disk) keeps its old content, and the choices stay in memory for the rest of the run
// instead of being read back from the stale files.
void WriteEquipmentFiles() {
    const char* const files[6] = {kHelmetFile,   kSleevesFile, kGlovesFile,
                                  kTrousersFile, kBootsFile,   kSkisFile};
    equipmentUnsaved = false;
    equipmentSaveError = 0;
    for (int i = 0; i < 6; ++i) {
        if (WriteValue(files[i], *kRowItems[i])) continue;
        if (!equipmentUnsaved) equipmentSaveError = atomicWriteError;  // the first cause
        equipmentUnsaved = true;
    }
}

void EquipmentClick() {
    if (mouseX >= 680 && mouseY >= 630 && mouseY <= 685) {
        GameState = TrainingMenu;
    } else {
        const int row = FindRange(kRows, mouseY);
        const int column = FindRange(kColumns, mouseX);
        if (row >= 0 && column >= 0) *kRowItems[row] = column + 1;
    }
    WriteEquipmentFiles();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The six equipment files as the figure reads them on every draw: the same bytes in each.
#include "fuzz/fuzz_target.h"
#include "game/jumper/jumper.h"

FUZZ_TARGET(equipment) {
    for (const char* path :
         {kHelmetFile, kSleevesFile, kGlovesFile, kTrousersFile, kBootsFile, kSkisFile}) {
        WriteFuzzFile(path, data, size);
    }
    equipmentUnsaved = false;
    ReadEquipment();
}

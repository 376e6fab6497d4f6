// SPDX-License-Identifier: GPL-3.0-or-later
// The records' and replays' lines over the jump scene: "REPLAY" while one runs, the hill's
// record at this speed and mode, a new record, and the note after the save key.
//
// The jump scene's 1280 x 1024 viewport stretches the text space over more than the window:
// only x below 512 and y below 360 of it are seen, so these texts stand at the top of that.
#include <string>

#include "game/assets/assets.h"
#include "game/hud/hud.h"

void DrawReplayHud(const JumpScenePicture& picture) {
    if (picture.replaying) PrintYellowText(236, 345, "REPLAY", 0);
    if (picture.recordKnown) {
        const std::string line = "Record " + std::to_string(picture.recordDistance) + " m";
        PrintYellowText(15, 345, line.c_str(), 0);
    }
    if (picture.newRecord && !picture.replaying) PrintYellowText(15, 333, "NEW RECORD", 0);
    if (picture.noteFrames > 0) {
        const std::string note =
            picture.noteSaved ? "Saved " + picture.savedPath : std::string("Replay not saved");
        PrintYellowText(15, 321, note.c_str(), 0);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup frame: one jump for each competitor of the roster, in roster order, then
// the standings.
#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"

int worldCupHillCount = 2;

void RunWorldCupFrame() {
    worldCupHillCount = 2;
    // Re-read every frame, so a roster file that grows lengthens the cup at once. An empty
    // or missing first-name file still gives one competitor without a name, who jumps as
    // competitor 0; the first advancing click then ends the cup.
    ReadRosterForWorldCup();
    // Both catalogue entries hold the same hill, so the jump runs two steps per frame and
    // the second picture is the one shown. The competitor cannot pass the end of the table:
    // the cup finishes there.
    if (computerSkipRequested) {
        LoadHill(0);
        SkipComputerJump();
    }
    for (int hill = 0; hill < worldCupHillCount; ++hill) {
        LoadHill(hill);
        if (!worldCupFinished) {
            DriveComputerJumper();
            jumpPictureUnseen = hill + 1 < worldCupHillCount;
            DrawJumpScene(JumpSceneVariant::WorldCup, static_cast<int>(currentCompetitor));
            jumpPictureUnseen = false;
        }
        // The frame dispatch tests the state afresh, so the standings draw in this frame.
        if (worldCupFinished) GameState = WorldCupResults;
    }
}

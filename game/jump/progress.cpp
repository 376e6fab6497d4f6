// SPDX-License-Identifier: GPL-3.0-or-later
// How far the World Cup has come, and the move to the next competitor after each jump.
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

float currentCompetitor = 0;
bool worldCupFinished = false;
int32_t competitorCount = 0;
void (*afterWorldCupAdvance)() = nullptr;

void AdvanceWorldCup() {
    const bool jumpEnded = jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
    if (!jumpEnded || jump.groundY < jump.posY || GameState != WorldCupJump) return;
    // With settled results on, the standings take the jump only once it stands.
    if (gameOptions.settledResults && ResultStillRolling(jump)) return;
    currentCompetitor += 1;
    // The results table has room for kRosterSize competitors whatever the files hold, so
    // the cup ends there too.
    if (currentCompetitor > competitorCount - 1 || currentCompetitor > kRosterSize - 1) {
        worldCupFinished = true;
    }
    ResetJump();
    if (afterWorldCupAdvance != nullptr) afterWorldCupAdvance();
}

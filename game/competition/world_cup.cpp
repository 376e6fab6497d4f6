// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup frame: one jump for each competitor of the roster, in roster order, then
// the standings.
#include <cstring>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

int worldCupHillCount = 2;

void CompleteCupPicture(JumpScenePicture& picture) {
    const int competitor = picture.competitor;
    // Only a competitor inside the roster has a record to read or write.
    const bool known = competitor >= 0 && competitor < kRosterSize;
    if (known && gameOptions.settledResults) {
        // The standings take the result once it stands, as the step has left it.
        if (ResultSettled(jump)) {
            roster[competitor].distance = ResultDistance();
            roster[competitor].points = static_cast<int32_t>(ResultPoints(true));
            NoteSeasonJumpDistance(competitor, JumpDistance());
        }
    } else if (known && picture.landed) {
        roster[competitor].distance = picture.shownDistance;
        roster[competitor].points = static_cast<int32_t>(picture.points);
        NoteSeasonJumpDistance(competitor, picture.measuredHill
                                               ? picture.measuredDistance
                                               : static_cast<float>(picture.shownDistance));
    }
    if (!jumpScenePicturesTaken) return;
    picture.competitorKnown = known;
    picture.computerJumps = ComputerJumpsFor(picture.scene);
    picture.competitorCount = competitorCount;
    if (!known) return;
    const CompetitorRecord& record = roster[competitor];
    std::memcpy(picture.firstName, record.firstName, sizeof picture.firstName);
    std::memcpy(picture.surname, record.surname, sizeof picture.surname);
    picture.flagIndex = record.flagIndex;
}

JumpScenePicture& StepCupJumpScene(int competitor, bool unseen) {
    JumpScenePicture& picture = StepJumpScene(JumpSceneVariant::WorldCup, competitor, unseen);
    CompleteCupPicture(picture);
    return picture;
}

namespace {

// The classic cup loads a catalogue entry in each pass; a season's competition stays on the
// installed hill it was begun on, which BeginSeasonCompetition chose.
void LoadCupHill(int hill) {
    if (!seasonCompetitionRunning) LoadHill(hill);
}

}  // namespace

void StepWorldCupFrame() {
    worldCupHillCount = 2;
    // Re-read every frame, so a roster file that grows lengthens the cup at once. An empty
    // or missing first-name file still gives one competitor without a name, who jumps as
    // competitor 0; the first advancing click then ends the cup.
    ReadRosterForWorldCup();
    // A season keeps the field it began with, whatever the files say since.
    if (seasonCompetitionRunning) competitorCount = season.competitors;
    // Both catalogue entries hold the same hill, so the jump runs two steps per frame and
    // the second picture is the one shown. The competitor cannot pass the end of the table:
    // the cup finishes there.
    if (computerSkipRequested) {
        LoadCupHill(0);
        SkipComputerJump();
    }
    for (int hill = 0; hill < worldCupHillCount; ++hill) {
        LoadCupHill(hill);
        if (!worldCupFinished) {
            DriveComputerJumper();
            StepCupJumpScene(static_cast<int>(currentCompetitor), hill + 1 < worldCupHillCount);
        }
        NoteSeasonProgress();
        // The frame dispatch tests the state afresh, so the standings draw in this frame.
        if (worldCupFinished && seasonCompetitionRunning) {
            GameState = FinishSeasonCompetition();
            break;
        }
        if (worldCupFinished) GameState = WorldCupResults;
    }
}

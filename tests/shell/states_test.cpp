// SPDX-License-Identifier: GPL-3.0-or-later
// The state graph: menu hit rectangles at their inclusive bounds, the abort key, the frame
// dispatch with its cursor and sound rules.
#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"
#include "platform/window.h"
#include "tests/support/game_fixture.h"

namespace {

// One row of the table below: the state a click starts from, where it lands and the state it must
// lead to. A row whose two states are equal says that the click hits no button there.
struct Click {
    int from;
    int x;
    int y;
    int to;  // -1: the quit message is posted
};

// Reading takes messages off the queue, so this throws away whatever stood before the quit
// message, and a second call no longer finds the same quit. Only a quit with exit code 0 counts;
// an empty queue gives false.
bool QuitPosted() {
    WindowMessage message;
    while (PeekWindowMessage(message)) {
        if (message.message == WM_QUIT) return message.wParam == 0;
    }
    return false;
}

// Each row runs as a test of its own, so one wrong rectangle is reported by itself and the others
// are still tried.
class StateGraphTest : public GameWindowTest, public ::testing::WithParamInterface<Click> {};

TEST_P(StateGraphTest, ClickLeadsWhereTheRectangleSays) {
    const Click click = GetParam();
    // The state and mouse position are set directly and the handler is called by hand, so no frame
    // or mouse message comes between the click and the check.
    GameState = click.from;
    mouseX = click.x;
    mouseY = click.y;
    HandleMenuClick();
    // A quit leaves the state as it was, just as a missed click does, so the state alone can't
    // tell them apart. Both branches therefore look at the queue too: at y 550 in the main menu a
    // quit must be waiting, at y 551 none.
    if (click.to == -1) {
        EXPECT_EQ(GameState, click.from);
        EXPECT_TRUE(QuitPosted());
    } else {
        EXPECT_EQ(GameState, click.to) << "click at " << click.x << "," << click.y;
        EXPECT_FALSE(QuitPosted());
    }
}

// Each button at both inclusive bounds, and one pixel outside them.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, StateGraphTest,
    ::testing::Values(
        Click{Intro, 0, 0, MainMenu}, Click{Intro, 900, 700, MainMenu},
        Click{MainMenu, 680, 230, WorldCupMenu}, Click{MainMenu, 680, 285, WorldCupMenu},
        Click{MainMenu, 680, 286, MainMenu}, Click{MainMenu, 679, 250, MainMenu},
        Click{MainMenu, 1023, 305, OnlineMode}, Click{MainMenu, 680, 355, OnlineMode},
        Click{MainMenu, 680, 370, TrainingMenu}, Click{MainMenu, 680, 425, TrainingMenu},
        Click{MainMenu, 680, 426, MainMenu}, Click{MainMenu, 680, 430, Options},
        Click{MainMenu, 680, 475, Options}, Click{MainMenu, 680, 490, -1},
        Click{MainMenu, 680, 550, -1}, Click{MainMenu, 680, 551, MainMenu},
        Click{WorldCupMenu, 680, 230, WorldCupJump},
        Click{WorldCupMenu, 680, 425, WorldCupCompetitors}, Click{WorldCupMenu, 680, 550, MainMenu},
        Click{WorldCupMenu, 680, 305, WorldCupMenu}, Click{OnlineMode, 680, 370, MainMenu},
        Click{OnlineMode, 680, 230, OnlineMode}, Click{TrainingMenu, 680, 305, EquipmentEditor},
        Click{TrainingMenu, 680, 425, MainMenu}, Click{TrainingMenu, 680, 285, HillSelection},
        Click{TrainingMenu, 680, 490, TrainingMenu}, Click{HillSelection, 680, 630, TrainingMenu},
        Click{HillSelection, 680, 685, TrainingMenu}, Click{HillSelection, 480, 100, TrainingJump},
        Click{HillSelection, 585, 120, TrainingJump}, Click{HillSelection, 500, 110, TrainingJump},
        Click{HillSelection, 700, 110, HillSelection},
        Click{HillSelection, 586, 110, HillSelection},
        Click{HillSelection, 500, 121, HillSelection},
        Click{EquipmentEditor, 680, 630, TrainingMenu},
        Click{EquipmentEditor, 680, 629, EquipmentEditor},
        Click{WorldCupCompetitors, 680, 685, MainMenu},
        Click{WorldCupCompetitors, 679, 685, WorldCupCompetitors},
        Click{WorldCupResults, 680, 630, MainMenu},
        Click{WorldCupResults, 680, 686, WorldCupResults}, Click{Options, 680, 230, Options},
        Click{Options, 680, 490, Options}, Click{TrainingJump, 680, 230, TrainingJump},
        Click{WorldCupJump, 680, 490, WorldCupJump}));

TEST_F(GameWindowTest, EnteringTheHillSelectionClearsTheWindStart) {
    GameState = TrainingMenu;
    // Set beforehand, so that the false at the end can only come from the click.
    jump.windStarted = true;
    mouseX = 700;
    mouseY = 250;
    HandleMenuClick();
    EXPECT_FALSE(jump.windStarted);
}

TEST_F(GameWindowTest, EveryClickOnTheResultsStopsAllSounds) {
    GameState = WorldCupResults;
    // This point hits no button, as the unchanged state shows, yet the click must still ask once
    // for silence.
    mouseX = 10;
    mouseY = 10;
    HandleMenuClick();
    ASSERT_EQ(RecordedSounds().size(), 1u);
    EXPECT_EQ(RecordedSounds()[0].operation, "stopAll");
    EXPECT_EQ(GameState, WorldCupResults);
}

TEST_F(GameWindowTest, EquipmentClicksSaveAllSixFiles) {
    GameState = EquipmentEditor;
    // Starts from a colour other than the one clicked, so the 4 in the file has to come from the
    // swatch. The ski file is read as well because a click on one row saves the other rows too.
    glovesColour = 1;
    SendMouseMove(340, 200);  // the green swatch of the gloves row
    SendLeftClick();
    EXPECT_EQ(ReadWholeFile("data/rekawice.zqd"), "4");
    EXPECT_EQ(ReadWholeFile("data/narty.zqd"), std::to_string(skiModel));
    SendMouseMove(700, 650);  // Back still saves
    // Spoils a file the first click had already written; it can only read correctly again if the
    // click on Back writes it once more.
    WriteTextFile("data/helm.zqd", "junk");
    SendLeftClick();
    EXPECT_EQ(GameState, TrainingMenu);
    EXPECT_EQ(ReadWholeFile("data/helm.zqd"), std::to_string(helmetColour));
}

// A row with resets set expects the key to clear the started run and to make at least one sound
// call; without it, the key must change nothing and stay silent.
struct AbortCase {
    int from;
    int to;
    bool resets;
};

class AbortKeyTest : public GameWindowTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortKeyTest, LeavesOnlyAJumpScene) {
    const AbortCase c = GetParam();
    // Every key starts from a reset game with the run started again, since the key before it may
    // already have left the scene.
    for (char key : {'0', 'q', 'Q'}) {
        ResetGameForTest();
        GameState = c.from;
        jump.runStarted = true;
        SendChar(key);
        EXPECT_EQ(GameState, c.to) << key;
        EXPECT_EQ(jump.runStarted, !c.resets) << key;
        EXPECT_EQ(RecordedSounds().empty(), !c.resets) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(States, AbortKeyTest,
                         ::testing::Values(AbortCase{TrainingJump, TrainingMenu, true},
                                           AbortCase{WorldCupJump, WorldCupMenu, true},
                                           AbortCase{MainMenu, MainMenu, false},
                                           AbortCase{HillSelection, HillSelection, false},
                                           AbortCase{Options, Options, false}),
                         [](const auto& param) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, so the number of the state serves, and a state can
                             // start only one row.
                             return "state" + std::to_string(param.param.from);
                         });

TEST_F(GameWindowTest, CursorFollowsTheState) {
    const struct {
        int state;
        bool visible;
    } cases[] = {{MainMenu, true},        {TrainingJump, false},   {TrainingMenu, true},
                 {WorldCupJump, false},   {HillSelection, true},   {Options, true},
                 {WorldCupResults, true}, {EquipmentEditor, true}, {OnlineMode, true}};
    for (const auto& c : cases) {
        GameState = c.state;
        DrawFrame();
        DrawFrame();  // a state, not a count: a second frame changes nothing
        EXPECT_EQ(PlatformCursorVisible(), c.visible) << c.state;
    }
    PlatformShowCursor(true);
}

TEST_F(GameWindowTest, TitleMusicStartsInTheFirstAndLastTwoIntroFrames) {
    std::vector<int> framesWithMusic;
    int frame = 0;
    // The limit ends the loop if the intro never does, and the frame count below then fails
    // instead of the test hanging.
    while (GameState == Intro && frame < 5000) {
        ++frame;
        // Emptied before each picture, so a play found afterwards belongs to this frame alone.
        ClearRecordedSounds();
        DrawFrame();
        if (CountPlays("m2.wav")) framesWithMusic.push_back(frame);
    }
    // The 1120th frame is the one that leaves the intro, and it plays no music; the last two with
    // music are therefore 1118 and 1119.
    EXPECT_EQ(frame, 1120);
    EXPECT_EQ(framesWithMusic, (std::vector<int>{1, 2, 1118, 1119}));
}

TEST_F(GameWindowTest, AtATenthOfTheSpeedTheIntroLastsTenTimesAsLong) {
    speedFactor = 0.1f;
    int frame = 0;
    int musicFrames = 0;
    while (GameState == Intro && frame < 20000) {
        ++frame;
        ClearRecordedSounds();
        DrawFrame();
        musicFrames += CountPlays("m2.wav");
    }
    // Ten times the 1120 frames at full speed. The four music frames there likewise become about
    // 40.
    EXPECT_NEAR(frame, 11200, 2);
    EXPECT_NEAR(musicFrames, 40, 2);  // about twenty at each end, as float rounding falls
}

TEST_F(GameWindowTest, TheInrunSoundStopsEveryFramePastTheEdge) {
    // Not a jump scene, so the stop has to follow from the jumper's position alone.
    GameState = Options;
    // Exactly on the edge still counts as the in-run and is silent; the smallest step beyond it,
    // 0.01 here, brings the stop.
    jump.posZ = currentHill.inrunZ[11];
    DrawFrame();
    EXPECT_TRUE(RecordedSounds().empty());
    jump.posZ = currentHill.inrunZ[11] + 0.01f;
    DrawFrame();
    ASSERT_EQ(RecordedSounds().size(), 1u);
    EXPECT_EQ(RecordedSounds()[0].operation, "stop");
    EXPECT_EQ(RecordedSounds()[0].file, "najazd.wav");
}

TEST_F(GameWindowTest, AClickDuringTheIntroGoesStraightToTheMainMenu) {
    // Three frames are far short of the intro's own end, so only the click can have led to the
    // main menu.
    RunFrames(3);
    SendLeftClick();
    EXPECT_EQ(GameState, MainMenu);
    // Taken after the click; one more frame of the intro would move it, so an exact comparison is
    // enough.
    const float fade = introFade;
    RunFrame();
    EXPECT_EQ(introFade, fade) << "the intro is not drawn again";
}

}  // namespace

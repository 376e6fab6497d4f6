// SPDX-License-Identifier: GPL-3.0-or-later
// Game states: the frame dispatch, the menu hit rectangles and the abort key.
#include <GL/gl.h>

#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/online/online.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "game/view/view.h"
#include "platform/window.h"

namespace {

constexpr int kQuit = -1;

// A button of a menu column: everything at x >= 680 between top and bottom (inclusive).
struct MenuButton {
    int state;
    int top;
    int bottom;
    int target;
};

constexpr int kButtonColumnLeft = 680;

constexpr MenuButton kMenuButtons[] = {
    {MainMenu, 230, 285, WorldCupMenu},
    {MainMenu, 305, 355, OnlineMode},
    {MainMenu, 370, 425, TrainingMenu},
    {MainMenu, 430, 475, Options},
    {MainMenu, 490, 550, kQuit},
    {WorldCupMenu, 230, 285, WorldCupJump},
    {WorldCupMenu, 370, 425, WorldCupCompetitors},
    {WorldCupMenu, 490, 550, MainMenu},
    {OnlineMode, 305, 355, OnlineCompetitors},
    {OnlineMode, 370, 425, MainMenu},
    {OnlineCompetitors, 630, 685, OnlineMode},
    {TrainingMenu, 230, 285, HillSelection},
    {TrainingMenu, 305, 355, EquipmentEditor},
    {TrainingMenu, 370, 425, MainMenu},
    {HillSelection, 630, 685, TrainingMenu},
    {WorldCupCompetitors, 630, 685, MainMenu},
    {WorldCupResults, 630, 685, MainMenu},
    {SeasonMenu, 630, 685, WorldCupMenu},
    {Options, 630, 685, MainMenu},
    {ReplayList, 630, 685, HillSelection},
};

// With the season switch on, the World Cup menu's Hills button (which the classic menu leaves
// without a use) opens the season across the hills.
bool SeasonButtonPressed() {
    return gameOptions.season && mouseX >= kButtonColumnLeft && mouseY >= 305 && mouseY <= 355;
}

void SeasonMenuClick() {
    const SeasonMenuAction action = SeasonMenuActionUnderCursor();
    const bool asked = seasonRestartAsked;
    seasonRestartAsked = false;
    switch (action) {
        case SeasonMenuAction::NextCompetition:
            seasonScrollRows = 0;
            BeginSeasonCompetition();
            break;
        case SeasonMenuAction::NewSeason:
            // A season under way is not thrown away by one stray click.
            if (seasonExists && !SeasonOver(season) && !asked) {
                seasonRestartAsked = true;
                break;
            }
            seasonScrollRows = 0;
            StartNewSeason();
            break;
        case SeasonMenuAction::None:
            break;
    }
}

// The hill's name in the hill selection starts the training jump.
bool InHillStartArea() {
    return mouseX >= 480 && mouseX <= 585 && mouseY >= 100 && mouseY <= 120;
}

const MenuButton* ButtonUnderCursor(int state) {
    if (mouseX < kButtonColumnLeft) return nullptr;
    for (const MenuButton& button : kMenuButtons) {
        if (button.state == state && mouseY >= button.top && mouseY <= button.bottom) {
            return &button;
        }
    }
    return nullptr;
}

void Press(const MenuButton& button) {
    if (button.target == kQuit) {
        PostQuitMessage(0);
        return;
    }
    // Entering the hill selection means a fresh wind start for the next training jump.
    if (button.state == TrainingMenu && button.target == HillSelection) jump.windStarted = false;
    // A table opened again starts at its first page.
    if (button.state == WorldCupCompetitors || button.state == WorldCupResults) tableScrollRows = 0;
    GameState = button.target;
}

// A jump scene's frame: its state changes first, then the pictures they took.
void RunJumpSceneFrame(void (*step)()) {
    PlatformShowCursor(false);
    step();
    ShowReplayVerdict();
    DrawJumpScenePictures();
}

}  // namespace

void ShowReplayVerdict() {
    if (!replayVerdictPending) return;
    replayVerdictPending = false;
    PlatformMessageBox(
        "This replay did not end where its jump ended; it was probably kept by another "
        "version of the game.",
        "REPLAY", MessageBoxKind::Exclamation);
}

bool DrawFrame() {
    PollOnline();  // the online worker's answers; never waits
    DropTextEntryOffItsScreen();
    StopInrunSoundPastTheEdge();
    ShowReplayVerdict();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Each test reads GameState afresh: a screen that changes it lets the next screen draw in
    // the same frame.
    if (GameState == Intro) {
        DrawIntro();
        if (introFade < 0.005 && GameState == Intro) PlaySoundFile("m2.wav", false);
    }
    if (GameState == MainMenu) {
        PlatformShowCursor(true);
        DrawMainMenu();
    }
    if (GameState == WorldCupMenu) {
        PlatformShowCursor(true);
        DrawWorldCupMenu();
    }
    if (GameState == WorldCupJump) RunJumpSceneFrame(StepWorldCupSceneFrame);
    if (GameState == WorldCupResults) {
        PlatformShowCursor(true);
        StopAllSounds();
        DrawStandings();
    }
    if (GameState == WorldCupCompetitors) {
        PlatformShowCursor(true);
        DrawCompetitorList();
    }
    if (GameState == SeasonResults) {
        PlatformShowCursor(true);
        StopAllSounds();
        DrawSeasonResults();
    }
    if (GameState == SeasonMenu) {
        PlatformShowCursor(true);
        DrawSeasonMenu();
    }
    if (GameState == OnlineMode) {
        PlatformShowCursor(true);
        DrawOnlineMode();
    }
    if (GameState == OnlineCompetitors) {
        PlatformShowCursor(true);
        DrawOnlineCompetitors();
    }
    if (GameState == TrainingJump) RunJumpSceneFrame(StepTrainingSceneFrame);
    if (GameState == TrainingMenu) {
        PlatformShowCursor(true);
        DrawTrainingMenu();
    }
    if (GameState == HillSelection) {
        PlatformShowCursor(true);
        DrawHillSelection();
    }
    if (GameState == ReplayList) {
        PlatformShowCursor(true);
        DrawReplayList();
    }
    if (GameState == EquipmentEditor) {
        PlatformShowCursor(true);
        DrawEquipmentEditor();
    }
    if (GameState == Options) {
        PlatformShowCursor(true);
        DrawOptions();
    }
    PlatformClearPictureBars();
    return true;
}

void HandleMenuClick() {
    const int state = GameState;
    switch (state) {
        case Intro:
            GameState = MainMenu;
            return;
        case EquipmentEditor:
            EquipmentClick();
            return;
        case Options:
            OptionsClick();
            break;
        case OnlineMode:
            OnlineModeClick();
            break;
        case OnlineCompetitors:
            OnlineCompetitorsClick(false);
            break;
        case WorldCupMenu:
            if (SeasonButtonPressed()) {
                LoadSeason();
                seasonRestartAsked = false;
                seasonScrollRows = 0;
                GameState = SeasonMenu;
                return;
            }
            break;
        case SeasonMenu:
            SeasonMenuClick();
            break;
        case SeasonResults:
            // Any click goes on to the season's standings.
            StopAllSounds();
            seasonScrollRows = 0;
            GameState = SeasonMenu;
            return;
        case WorldCupResults:
            StopAllSounds();
            if (StandingsHeadingClicked()) standingsSortedByPoints = !standingsSortedByPoints;
            break;
        case HillSelection:
            if (!ButtonUnderCursor(state) && InHillStartArea()) {
                ChooseHill(0);
                GameState = TrainingJump;
                return;
            }
            if (!ButtonUnderCursor(state) && HillRowUnderCursor() > 0) {
                ChooseHill(HillRowUnderCursor());
                GameState = TrainingJump;
                return;
            }
            if (!ButtonUnderCursor(state) && HillListMoreUnderCursor()) ScrollHillList();
            if (!ButtonUnderCursor(state) && ReplayListLinkUnderCursor()) {
                OpenReplayList();
                return;
            }
            break;
        case ReplayList:
            if (!ButtonUnderCursor(state)) ReplayListClick();
            if (GameState != state) return;  // a replay started
            break;
        default:
            break;
    }
    if (const MenuButton* button = ButtonUnderCursor(state)) Press(*button);
}

void HandleAbortKey() {
    if (GameState != TrainingJump && GameState != WorldCupJump) return;
    StopAllSounds();
    ResetJump();
    if (GameState == WorldCupJump && seasonCompetitionRunning) {
        LeaveSeasonCompetition();
        GameState = SeasonMenu;
        return;
    }
    GameState = GameState == TrainingJump ? TrainingMenu : WorldCupMenu;
}

void PressFirstMenuChoice() {
    int x = -1, y = -1;
    if (GameState == Intro) {
        x = y = 0;
    } else if (GameState == HillSelection) {
        x = 532, y = 110;  // the first hill's name
    } else {
        for (const MenuButton& button : kMenuButtons) {
            if (button.state != GameState) continue;
            x = kButtonColumnLeft + 1;
            y = (button.top + button.bottom) / 2;
            break;
        }
    }
    if (x < 0) return;
    // The click lands where a mouse would have clicked; the cursor stays where the mouse left it.
    const int cursorX = mouseX, cursorY = mouseY;
    mouseX = x;
    mouseY = y;
    WindowProcedure(WM_LBUTTONDOWN, 1, MakeLongParam(x, y));
    mouseX = cursorX;
    mouseY = cursorY;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The button menus: the drifting background, the buttons' lift
// and hover ranges, which picture each slot shows, and the menus without a language.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/menus/menu_test_support.h"

namespace {

// The middle of each slot's button on the window while it rests (slot 1..5).
constexpr int kButtonX = 850;
// Indexed by slot number directly, so entry 0 is only filler and the loops over slots start at 1.
// Neighbouring slots lie 64 pixels apart.
constexpr int kSlotY[6] = {0, 256, 320, 384, 448, 512};

// Builds the path of an English button picture: "Opcje" gives textures/ENG_button_Opcje.bmp. The
// string is returned by value, so a c_str() taken from it holds only until the end of the calling
// expression.
std::string Button(const char* name) {
    return std::string("textures/ENG_button_") + name + ".bmp";
}

// --- The background -----------------------------------------------------------------------

struct Drift {
    int state;
    int entry;  // which menuBackgroundPick entry the screen shows
    // How far menuZoom moves in one frame at speedFactor 1; the test draws at 0.5 and so expects
    // half of it.
    double step;
    bool veiled;  // a translucent blue pane lies over the background
};

// GoogleTest prints a parameter through this operator when it names a case. It has to stand in the
// same namespace as the struct to be found; without it the raw bytes are printed.
std::ostream& operator<<(std::ostream& out, const Drift& drift) {
    return out << "state " << drift.state;
}

class BackgroundTest : public MenuTest, public ::testing::WithParamInterface<Drift> {};

TEST_P(BackgroundTest, EachScreenDriftsItsOwnPictureByItsOwnStep) {
    const Drift drift = GetParam();
    // Giving every entry a different picture makes a screen that reads the wrong entry show the
    // wrong colour.
    for (int i = 0; i < 17; ++i) menuBackgroundPick[i] = i;  // entry k shows menuBG(k+1)
    MakePanelSeeThrough();
    speedFactor = 0.5f;
    DrawScreen(drift.state);
    // The whole zoom is compared with a single step, so it must start at 0: the main menu's 0.002
    // at half speed gives 0.001.
    EXPECT_NEAR(menuZoom, drift.step * 0.5, 1e-7);
    EXPECT_FALSE(menuZoomReturning);

    const std::string file = "textures/menuBG" + std::to_string(drift.entry + 1) + ".bmp";
    // Worked example for the veil: over a picture of (200, 100, 60) the tinted pane is (0, 0, 60).
    // Half of each adds up to (100, 50, 60), so red and green are halved while blue stays whole.
    const Rgb picture = ColourOf(file.c_str());
    // The pane is blue at half opacity, tinted by the picture under it.
    const Rgb expected = drift.veiled ? Rgb{picture[0] / 2, picture[1] / 2, picture[2]} : picture;
    EXPECT_TRUE(PixelNear(300, 650, expected)) << "state " << drift.state;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackgroundTest,
    ::testing::Values(Drift{MainMenu, 2, 0.002, false}, Drift{WorldCupMenu, 1, 0.001, false},
                      Drift{OnlineMode, 3, 0.001, false}, Drift{TrainingMenu, 4, 0.001, false},
                      Drift{Options, 5, 0.01, true}, Drift{HillSelection, 5, 0.01, true},
                      Drift{EquipmentEditor, 5, 0.01, true}));

// The main menu's step is 0.002 at full speed. From 2.199 the zoom reaches 2.201, passes the limit
// and turns, and the same frame takes the step off again, which leaves 2.199.
TEST_F(MenuTest, BackgroundTurnsBackAt2_2AndForwardOnceBelowZero) {
    menuZoom = 2.199f;
    DrawScreen(MainMenu);
    EXPECT_TRUE(menuZoomReturning);
    EXPECT_NEAR(menuZoom, 2.199, 1e-6);  // in the turning frame it goes up and down again
    DrawScreen(MainMenu);
    EXPECT_NEAR(menuZoom, 2.197, 1e-6);

    // This half relies on menuZoomReturning still being true from the frames above: 0.0005 less
    // 0.002 gives -0.0015. The turn is noticed only in the following frame, and the one after that
    // adds 0.002 and is back at 0.0005.
    menuZoom = 0.0005f;
    DrawScreen(MainMenu);
    EXPECT_NEAR(menuZoom, -0.0015, 1e-6);
    EXPECT_TRUE(menuZoomReturning);
    DrawScreen(MainMenu);  // below 0: turns, but stands still this frame
    EXPECT_NEAR(menuZoom, -0.0015, 1e-6);
    EXPECT_FALSE(menuZoomReturning);
    DrawScreen(MainMenu);
    EXPECT_NEAR(menuZoom, 0.0005, 1e-6);
}

// The title multiplies what lies behind it; the hill selection and the editor have none.
TEST_F(MenuTest, TheTitleTintsThePanelBehindIt) {
    const Rgb panel = ColourOf("textures/menu2.bmp");
    const Rgb title = ColourOf("textures/title2.bmp");
    // Multiplying two channels of 0..255 needs the division by 255 to return to that range: a
    // panel value of 200 under a title value of 128 gives 100.
    const Rgb tinted = {panel[0] * title[0] / 255, panel[1] * title[1] / 255,
                        panel[2] * title[2] / 255};
    for (const int state : {MainMenu, WorldCupMenu, OnlineMode, TrainingMenu, Options}) {
        DrawScreen(state);
        EXPECT_TRUE(PixelNear(200, 200, tinted)) << "state " << state;
    }
    DrawScreen(HillSelection);
    EXPECT_TRUE(PixelNear(200, 120, panel));
}

// --- Lift and hover -------------------------------------------------------------------------

TEST_F(MenuTest, AHoveredButtonRisesTo0_4AndSinksBackWhenTheCursorLeaves) {
    for (const float speed : {1.0f, 0.5f, 0.1f}) {
        SCOPED_TRACE(speed);
        speedFactor = speed;
        const double step = 0.05 * speed;
        // Sinking may end slightly below 0, so each speed is given the same clean start.
        buttonLift[1] = 0;
        PointAt(kButtonX, kSlotY[1]);
        float before = buttonLift[1];
        // The slowest speed sets the frame count: at 0.1 the step is 0.005, and 0.4 takes about 80
        // frames. The rest show that the lift then stays put.
        for (int frame = 0; frame < 100; ++frame) {
            DrawScreen(MainMenu);
            // Expecting one step from the value last read, not from a running total, keeps float
            // rounding from piling up over the frames.
            const double expected = before < 0.4f ? before + step : before;
            ASSERT_NEAR(buttonLift[1], expected, 1e-5) << "frame " << frame;
            before = buttonLift[1];
        }
        EXPECT_GE(buttonLift[1], 0.4f);
        // The limit is tested before the step is added, so the last step may overshoot, but by
        // less than one step: at full speed the lift ends below 0.45.
        EXPECT_LT(buttonLift[1], 0.4 + step);
        for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(buttonLift[slot], 0) << slot;

        // This point lies left of the buttons. Sinking mirrors the rise: a step is taken while the
        // lift is above 0, so it ends between -step and 0.
        PointAt(100, 100);
        for (int frame = 0; frame < 100; ++frame) {
            DrawScreen(MainMenu);
            const double expected = before > 0 ? before - step : before;
            ASSERT_NEAR(buttonLift[1], expected, 1e-5) << "frame " << frame;
            before = buttonLift[1];
        }
        EXPECT_LE(buttonLift[1], 0);
        EXPECT_GT(buttonLift[1], -step);
    }
}

// A resting button lies behind the panel; lifted, it comes out in front of it.
TEST_F(MenuTest, ALiftedButtonComesOutInFrontOfThePanel) {
    const Rgb panel = ColourOf("textures/menu2.bmp");
    PointAt(kButtonX, kSlotY[3]);
    DrawScreen(MainMenu);
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[3], panel));
    // With the frame already drawn this makes nine, enough at 0.05 each to reach 0.4. The picture
    // is expected at its full colour because the cursor is still on it.
    for (int frame = 0; frame < 8; ++frame) DrawScreen(MainMenu);
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[3], ColourOf(Button("Trening").c_str())));
}

// The lift belongs to the slot, not the screen: the next screen's button in that slot
// starts where the last one was left.
TEST_F(MenuTest, ALiftCarriesOverToTheSameSlotOfTheNextScreen) {
    PointAt(kButtonX, kSlotY[1]);
    for (int frame = 0; frame < 10; ++frame) DrawScreen(MainMenu);
    const float lifted = buttonLift[1];
    ASSERT_GE(lifted, 0.4f);
    PointAt(0, 0);
    DrawScreen(WorldCupMenu);
    EXPECT_NEAR(buttonLift[1], lifted - 0.05, 1e-5);
    // The cursor is away, so the button is light grey, yet it shows in front of the panel: only
    // the lift inherited from the main menu can have put it there.
    EXPECT_TRUE(
        PixelNear(kButtonX, kSlotY[1], Scaled(ColourOf(Button("Puchar_Swiata").c_str()), 0.9)));

    // The training menu's Back and the Back buttons at the bottom share slot 3.
    PointAt(kButtonX, kSlotY[3]);
    for (int frame = 0; frame < 10; ++frame) DrawScreen(TrainingMenu);
    const float back = buttonLift[3];
    PointAt(0, 0);
    DrawScreen(HillSelection);
    EXPECT_NEAR(buttonLift[3], back - 0.05, 1e-5);
    EXPECT_TRUE(PixelNear(kButtonX, 668, Scaled(ColourOf(Button("Powrot").c_str()), 0.9)));
    // The second screen goes on sinking from where the hill selection left the slot, hence two
    // steps of 0.05.
    DrawScreen(EquipmentEditor);
    EXPECT_NEAR(buttonLift[3], back - 0.1, 1e-5);
}

struct Hover {
    int state;
    int x;
    int y;
    // The test loops over slots 1 to 5, so 0 matches none of them and demands that every lift
    // stays at rest.
    int slot;  // the slot that lights up, 0 for none
};

std::ostream& operator<<(std::ostream& out, const Hover& hover) {
    return out << "state " << hover.state << " at " << hover.x << "," << hover.y;
}

class HoverTest : public MenuTest, public ::testing::WithParamInterface<Hover> {};

TEST_P(HoverTest, OnlyTheSlotUnderTheCursorLightsUp) {
    const Hover hover = GetParam();
    PointAt(hover.x, hover.y);
    // One frame is enough: a hovered button rises from 0 at once, while the others remain at 0.
    // This holds only if all lifts start at 0.
    DrawScreen(hover.state);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(buttonLift[slot] > 0, slot == hover.slot)
            << "slot " << slot << " at " << hover.x << "," << hover.y;
    }
}

// The points sit on both sides of the edges: x 680 is inside and 679 outside, y 285 inside and 286
// outside. The training menu's Back differs from the buttons above it: it leaves out 680 and 980
// and reacts from 681 to 979.
INSTANTIATE_TEST_SUITE_P(
    Bounds, HoverTest,
    ::testing::Values(
        Hover{MainMenu, 680, 230, 1}, Hover{MainMenu, 680, 285, 1}, Hover{MainMenu, 680, 286, 0},
        Hover{MainMenu, 679, 250, 0}, Hover{MainMenu, 1023, 305, 2}, Hover{MainMenu, 680, 355, 2},
        Hover{MainMenu, 680, 370, 3}, Hover{MainMenu, 680, 420, 3},
        Hover{MainMenu, 680, 421, 0},  // the training button's click range goes on to 425
        Hover{MainMenu, 680, 430, 4}, Hover{MainMenu, 680, 475, 4}, Hover{MainMenu, 680, 490, 5},
        Hover{MainMenu, 680, 550, 5}, Hover{MainMenu, 680, 551, 0},
        Hover{WorldCupMenu, 680, 425, 3}, Hover{WorldCupMenu, 680, 426, 0},
        Hover{WorldCupMenu, 680, 305, 2}, Hover{WorldCupMenu, 680, 550, 5},
        Hover{OnlineMode, 680, 230, 1}, Hover{OnlineMode, 680, 425, 3},
        Hover{OnlineMode, 680, 450, 0}, Hover{TrainingMenu, 680, 230, 1},
        Hover{TrainingMenu, 680, 355, 2}, Hover{TrainingMenu, 680, 400, 0},
        Hover{TrainingMenu, 681, 400, 3}, Hover{TrainingMenu, 979, 425, 3},
        Hover{TrainingMenu, 980, 400, 0}, Hover{HillSelection, 680, 630, 3},
        Hover{HillSelection, 680, 685, 3}, Hover{HillSelection, 679, 650, 0},
        Hover{HillSelection, 700, 686, 0}, Hover{EquipmentEditor, 680, 630, 3},
        Hover{EquipmentEditor, 700, 686, 0}, Hover{Options, 800, 250, 0}));

// --- Button pictures ------------------------------------------------------------------------

struct Column {
    int state;
    // Must hold five entries, since the test reads pictures[slot - 1] for every slot without
    // checking the size.
    std::vector<std::string> pictures;  // slots 1..5; "" where the screen has no button
};

std::ostream& operator<<(std::ostream& out, const Column& column) {
    return out << "state " << column.state;
}

class ButtonPictureTest : public MenuTest, public ::testing::WithParamInterface<Column> {};

TEST_P(ButtonPictureTest, EachSlotShowsItsPictureInLightGreyUntilHovered) {
    const Column column = GetParam();
    for (int i = 0; i < 17; ++i) menuBackgroundPick[i] = i;
    // Resting buttons lie behind the panel, so their pictures can be sampled only through a
    // transparent one.
    MakePanelSeeThrough();
    DrawScreen(column.state);
    // The background matters only where a slot is empty, which among these columns happens in the
    // online menu alone; it shows entry 3, menuBG4. The 0 for the others is never compared.
    const int entry = column.state == OnlineMode ? 3 : 0;
    const std::string background = "textures/menuBG" + std::to_string(entry + 1) + ".bmp";
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string& picture = column.pictures[slot - 1];
        const Rgb expected =
            picture.empty() ? ColourOf(background.c_str()) : Scaled(ColourOf(picture.c_str()), 0.9);
        EXPECT_TRUE(PixelNear(kButtonX, kSlotY[slot], expected)) << "slot " << slot;
    }
}

// The online menu's first picture is spelled out in full because its name lacks the ENG_ prefix
// that Button() would add.
INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonPictureTest,
    ::testing::Values(Column{MainMenu,
                             {Button("Puchar_Swiata"), Button("Tryb_ONLINE"), Button("Trening"),
                              Button("Opcje"), Button("Wyjscie")}},
                      Column{WorldCupMenu,
                             {Button("Puchar_Swiata"), Button("Skocznie"), Button("Zawodnicy"),
                              Button("Opcje"), Button("Powrot")}},
                      Column{OnlineMode,
                             {"textures/button_Tryb_Online_Dolacz.bmp", Button("Zawodnicy"),
                              Button("Powrot"), "", ""}}));

TEST_F(MenuTest, TheTrainingMenuShowsHillsEquipmentAndBack) {
    for (int i = 0; i < 17; ++i) menuBackgroundPick[i] = i;
    MakePanelSeeThrough();
    DrawScreen(TrainingMenu);
    // The training menu shows entry 4, and file numbers start at 1, hence menuBG5. Slots 4 and 5
    // have no button there, so the background must come through.
    const Rgb background = ColourOf("textures/menuBG5.bmp");
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[1], Scaled(ColourOf(Button("Skocznie").c_str()), 0.9)));
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[2], Scaled(ColourOf(Button("Opcje").c_str()), 0.9)));
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[3], Scaled(ColourOf(Button("Powrot").c_str()), 0.9)));
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[4], background));
    EXPECT_TRUE(PixelNear(kButtonX, kSlotY[5], background));
}

// Without a language no button picture is loaded: the buttons are plain quads.
TEST_F(MenuTest, WithoutALanguageTheButtonsArePlainGreyAndWhiteQuads) {
    // Pointers to the global texture names, so that one loop can clear them all and another can
    // put them back.
    GLuint* const pictures[] = {&texButtonOpcje,     &texButtonPucharSwiata, &texButtonTrybOnline,
                                &texButtonTrening,   &texButtonWyjscie,      &texButtonSkocznie,
                                &texButtonZawodnicy, &texButtonPowrot};
    std::vector<GLuint> saved;
    for (GLuint* picture : pictures) {
        saved.push_back(*picture);
        *picture = 0;
    }
    language = 0;
    MakePanelSeeThrough();
    PointAt(kButtonX, kSlotY[2]);
    DrawScreen(MainMenu);
    for (int slot = 1; slot <= 5; ++slot) {
        // Without a picture the quad's own colour is seen: white under the cursor, otherwise 0.9
        // of 255, rounded to 230.
        const Rgb expected = slot == 2 ? Rgb{255, 255, 255} : Rgb{230, 230, 230};
        EXPECT_TRUE(PixelNear(kButtonX, kSlotY[slot], expected)) << "slot " << slot;
    }
    // The globals outlive this test, so later ones need their pictures back. The checks above are
    // EXPECTs, which carry on after a failure, so a wrong pixel does not skip this step.
    for (size_t i = 0; i < saved.size(); ++i) *pictures[i] = saved[i];
}

}  // namespace

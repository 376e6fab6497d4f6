// SPDX-License-Identifier: GPL-3.0-or-later
// The jump scene as the game draws it against the same scene drawn plainly (every part sent
// as it is, nothing culled or skipped): whole frames compared pixel by pixel in every view
// and in the states a jump passes through, and what drawing does besides pixels (the crowd's
// phase, the jump's step, the World Cup's record) compared after both.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "game/view/view.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

// The seats, the terraces and the rows of the crowd are placed on the CPU, and the matrix
// stack multiplies in another order, so a vertex may land a rounding step away. Where the
// stands show edge-on, the crowd is a pattern of cards one or two pixels wide, and up to
// about two hundred pixels of a frame show the card beside instead. That each card is
// placed and pictured as the rows draw it is checked exactly in the stands' own tests;
// anything culled or skipped wrongly moves thousands of pixels.
constexpr int kRoundingPixels = 400;

struct SavedJump {
    std::string name;
    JumpState state;
    float windEffect;
    std::vector<int> views = {1, 2, 3, 4, 5, 6, 7, 8};
};

// What a frame leaves behind besides its pixels.
struct Aftermath {
    std::vector<uint8_t> pixels;
    float crowdPhase;
    bool crowdPhaseFalling;
    JumpState jump;
    int32_t recordedDistance;
    int32_t recordedPoints;
};

void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) RunFrame();
}

// The benchmark's jump leans forward in flight and lands further down, where views 4 and 8
// see the stands' terrace edges against the slope.
SavedJump LandingAfterALeaningFlight() {
    ResetGameForTest();
    GameState = TrainingJump;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    RunFrames(30);
    SendLeftClick();
    SendLeftClick();
    FramesUntil([] { return jump.posZ > -0.5f; });
    SendLeftClick();
    FramesUntil([] { return jump.jumpClock > 1; });
    for (int y = 120; y <= 140; y += 10) SendMouseMove(500, y);
    FramesUntil([] { return jump.jumpClock > 4; });
    SendRightClick();
    FramesUntil([] { return !jump.landSoundPending; });
    RunFrames(30);
    return {"landing after a leaning flight", jump, windEffect, {4, 8}};
}

// The four states of a training jump, reached by its own controls and physics. The frames
// on the way are drawn into a one-pixel scissor box, which changes nothing else.
std::vector<SavedJump> ReachJumpStates() {
    std::vector<SavedJump> saved;
    GameState = TrainingJump;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    RunFrames(5);
    saved.push_back({"waiting", jump, windEffect});
    SendLeftClick();
    SendLeftClick();
    FramesUntil([] { return jump.posZ > -40; });
    saved.push_back({"in-run", jump, windEffect});
    FramesUntil([] { return jump.posZ > -0.5f; });
    SendLeftClick();
    FramesUntil([] { return jump.jumpClock > 4; });
    saved.push_back({"flight", jump, windEffect});
    SendRightClick();                                    // telemark
    FramesUntil([] { return !jump.landSoundPending; });  // on the ground
    RunFrames(30);
    saved.push_back({"landing", jump, windEffect});
    saved.push_back(LandingAfterALeaningFlight());
    glDisable(GL_SCISSOR_TEST);
    return saved;
}

constexpr const char* kSnowFile = "textures/snow.bmp";

// The test folder's snow picture lays the terrain flat under the ground plane, with the
// forest hidden under it and the stands in full view.
void WriteSolidSnow() {
    WriteBinaryFile(kSnowFile, MakeSolidBitmap(64, 64, TestTextureColour(kSnowFile)));
    BuildTerrainGrid();
}

// This one raises hills of terrain and forest above the ground plane, so they show (and hide
// most of the stands).
void WriteHillySnow() {
    std::vector<uint8_t> rgb(64 * 64 * 3);
    for (size_t k = 0; k < rgb.size(); ++k) rgb[k] = static_cast<uint8_t>(215 + (k * 7) % 40);
    WriteBinaryFile(kSnowFile, MakeBitmap(64, 64, rgb));
    BuildTerrainGrid();
}

class SceneDrawingTest : public GameWindowTest {
   protected:
    static void SetUpTestSuite() {
        ResetGameForTest();
        states = new std::vector<SavedJump>(ReachJumpStates());
    }
    static void TearDownTestSuite() {
        WriteSolidSnow();
        delete states;
        states = nullptr;
    }
    void TearDown() override {
        plainSceneDrawing = false;
        groundPlaneWhole = false;
        skyDomeWhole = false;
        hillDepthUnlaid = false;
        crowd = CrowdRipple{};
        GameWindowTest::TearDown();
    }

    // Two frames from the same start, the second one read back: the first puts the GL state
    // where a frame of this kind leaves it.
    static Aftermath Draw(int state, const SavedJump& saved, bool plain) {
        plainSceneDrawing = plain;
        Aftermath after{};
        for (int frame = 0; frame < 2; ++frame) {
            GameState = state;
            jump = saved.state;
            windEffect = saved.windEffect;
            crowd = CrowdRipple{1.25f, false};
            currentCompetitor = 0;
            worldCupFinished = false;
            roster[0].distance = roster[0].points = -1;
            DrawFrame();
        }
        after.pixels.resize(static_cast<size_t>(windowWidth) * windowHeight * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     after.pixels.data());
        after.crowdPhase = crowd.phase;
        after.crowdPhaseFalling = crowd.falling;
        after.jump = jump;
        after.recordedDistance = roster[0].distance;
        after.recordedPoints = roster[0].points;
        return after;
    }

    static int DifferingPixels(const Aftermath& a, const Aftermath& b) {
        int count = 0;
        for (size_t p = 0; p + 3 < a.pixels.size(); p += 4) {
            count += a.pixels[p] != b.pixels[p] || a.pixels[p + 1] != b.pixels[p + 1] ||
                     a.pixels[p + 2] != b.pixels[p + 2];
        }
        return count;
    }

    static void ExpectSameFrames(int state, float detail) {
        WriteSolidSnow();
        ExpectSameFramesOnThisTerrain(state, detail);
        SCOPED_TRACE("hilly terrain");
        WriteHillySnow();
        ExpectSameFramesOnThisTerrain(state, detail);
    }

    static void ExpectSameFramesOnThisTerrain(int state, float detail) {
        detailLevel = detail;
        for (const SavedJump& saved : *states) {
            for (int view : saved.views) {
                SCOPED_TRACE(saved.name + ", view " + std::to_string(view));
                for (bool& v : cameraView) v = false;
                cameraView[view] = true;
                const Aftermath plain = Draw(state, saved, true);
                const Aftermath drawn = Draw(state, saved, false);
                EXPECT_LE(DifferingPixels(plain, drawn), kRoundingPixels);
                EXPECT_EQ(drawn.crowdPhase, plain.crowdPhase);
                EXPECT_EQ(drawn.crowdPhaseFalling, plain.crowdPhaseFalling);
                EXPECT_EQ(drawn.jump.posZ, plain.jump.posZ);
                EXPECT_EQ(drawn.jump.posY, plain.jump.posY);
                EXPECT_EQ(drawn.jump.jumpClock, plain.jump.jumpClock);
                EXPECT_EQ(drawn.jump.cameraOrbitAngle, plain.jump.cameraOrbitAngle);
                EXPECT_EQ(drawn.jump.crouchPose, plain.jump.crouchPose);
                EXPECT_EQ(drawn.jump.takeoffPose, plain.jump.takeoffPose);
                EXPECT_EQ(drawn.jump.telemarkPose, plain.jump.telemarkPose);
                EXPECT_EQ(drawn.jump.distanceSum, plain.jump.distanceSum);
                EXPECT_EQ(drawn.recordedDistance, plain.recordedDistance);
                EXPECT_EQ(drawn.recordedPoints, plain.recordedPoints);
            }
        }
    }

    // Where the ground plane (or the sky) is cut to what of it shows, every pixel stays
    // exactly as the whole one leaves it, with every other shortcut taken in both frames.
    static void ExpectTheCutExactly(int state, float detail, bool& drawnWhole, int& timesCut) {
        detailLevel = detail;
        for (const SavedJump& saved : *states) {
            for (int view : saved.views) {
                SCOPED_TRACE(saved.name + ", view " + std::to_string(view));
                for (bool& v : cameraView) v = false;
                cameraView[view] = true;
                drawnWhole = true;
                const Aftermath whole = Draw(state, saved, false);
                drawnWhole = false;
                const int cutBefore = timesCut;
                const Aftermath cut = Draw(state, saved, false);
                cuts += timesCut > cutBefore;
                EXPECT_EQ(DifferingPixels(whole, cut), 0);
                EXPECT_EQ(cut.crowdPhase, whole.crowdPhase);
            }
        }
    }

    static std::vector<SavedJump>* states;
    static int cuts;
};

int SceneDrawingTest::cuts = 0;

std::vector<SavedJump>* SceneDrawingTest::states = nullptr;

// One test per detail level keeps each within the test timeout under the sanitizers.
TEST_F(SceneDrawingTest, TrainingFramesMatchThePlainDrawingAtLowDetail) {
    ExpectSameFrames(TrainingJump, 1);
}

TEST_F(SceneDrawingTest, TrainingFramesMatchThePlainDrawingAtNormalDetail) {
    ExpectSameFrames(TrainingJump, 2);
}

TEST_F(SceneDrawingTest, TrainingFramesMatchThePlainDrawingAtHighDetail) {
    ExpectSameFrames(TrainingJump, 3);
}

// The World Cup's first picture is cleared by the second; leaving its pixels out must keep
// the two steps of the jump, the crowd of twenty blocks and the record of the landing.
TEST_F(SceneDrawingTest, WorldCupFramesAtHighDetailMatchThePlainDrawingWithEveryEffect) {
    ExpectSameFrames(WorldCupJump, 3);
}

TEST_F(SceneDrawingTest, WorldCupFramesAtLowDetailMatchThePlainDrawingWithEveryEffect) {
    ExpectSameFrames(WorldCupJump, 1);
}

// The hills of this terrain hide much of the ground plane in many views.
TEST_F(SceneDrawingTest, TheGroundPlaneCutToWhatShowsLeavesEveryPixel) {
    WriteHillySnow();
    cuts = 0;
    for (const float detail : {1.0f, 3.0f}) {
        SCOPED_TRACE(detail);
        ExpectTheCutExactly(TrainingJump, detail, groundPlaneWhole, groundPlanesCut);
        ExpectTheCutExactly(WorldCupJump, detail, groundPlaneWhole, groundPlanesCut);
    }
    EXPECT_GT(cuts, 4) << "frames in which the plane was cut";
}

// The sky is drawn after the terrain; what of it the terrain hides would fail the depth test.
TEST_F(SceneDrawingTest, TheSkyCutToWhatShowsLeavesEveryPixel) {
    WriteHillySnow();
    cuts = 0;
    for (const float detail : {2.0f, 3.0f}) {
        SCOPED_TRACE(detail);
        ExpectTheCutExactly(TrainingJump, detail, skyDomeWhole, skyDomesCut);
        ExpectTheCutExactly(WorldCupJump, detail, skyDomeWhole, skyDomesCut);
    }
    EXPECT_GT(cuts, 4) << "frames in which the sky was cut";
}

// The hill's depth laid ahead of the terrain and the sky keeps off the rasteriser what of them
// the hill hides; the hill drawn after wins every pixel it won.
TEST_F(SceneDrawingTest, TheHillsDepthLaidAheadLeavesEveryPixel) {
    WriteHillySnow();
    cuts = 0;
    for (const float detail : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(detail);
        ExpectTheCutExactly(TrainingJump, detail, hillDepthUnlaid, hillDepthsLaid);
        ExpectTheCutExactly(WorldCupJump, detail, hillDepthUnlaid, hillDepthsLaid);
    }
    EXPECT_GT(cuts, 20) << "frames in which the hill's depth was laid";
}

// The hills of the hills folder stand their scenery elsewhere (ground, terrain, forest, sky
// and stands move with their outruns): the cut plane and every other shortcut must leave each
// of their frames as the plain drawing does, in the states their own jumps pass through.
class OtherHillsDrawingTest : public SceneDrawingTest, public ::testing::WithParamInterface<int> {
   protected:
    static void SetUpTestSuite() { ReadInstalledHills(VALTRAND_RUN_DIR "/hills"); }
    static void TearDownTestSuite() {
        ChooseHill(0);
        ResetGameForTest();
        ReadInstalledHills("no-such-folder");
        WriteSolidSnow();
    }
    void SetUp() override {
        SceneDrawingTest::SetUp();
        ASSERT_EQ(7u, installedHills.size());
        ResetGameForTest();
        ChooseHill(GetParam());
        states = new std::vector<SavedJump>(ReachJumpStates());
    }
    void TearDown() override {
        delete states;
        states = nullptr;
        ChooseHill(0);
        SceneDrawingTest::TearDown();
    }
};

TEST_P(OtherHillsDrawingTest, TheGroundPlaneCutAndTheShortcutsLeaveEveryPixel) {
    SCOPED_TRACE(CurrentHillEntry().label);
    WriteHillySnow();
    cuts = 0;
    ExpectTheCutExactly(TrainingJump, 3, groundPlaneWhole, groundPlanesCut);
    EXPECT_GT(cuts, 0) << "frames in which the plane was cut";
    cuts = 0;
    ExpectTheCutExactly(TrainingJump, 3, skyDomeWhole, skyDomesCut);
    EXPECT_GT(cuts, 0) << "frames in which the sky was cut";
    cuts = 0;
    ExpectTheCutExactly(TrainingJump, 3, hillDepthUnlaid, hillDepthsLaid);
    EXPECT_GT(cuts, 0) << "frames in which the hill's depth was laid";
    ExpectSameFramesOnThisTerrain(TrainingJump, 3);
}

INSTANTIATE_TEST_SUITE_P(Hills, OtherHillsDrawingTest, ::testing::Range(1, 7));

}  // namespace

namespace {

// What the next frame finds of the state a frame or the menus left: a set of the state a
// picture sets, with a colour, a texture, a matrix and a scissor box chosen beforehand.
std::vector<double> StateAFrameFinds() {
    std::vector<double> state;
    for (GLenum cap :
         {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST,
          GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_FOG, GL_LIGHT0, GL_COLOR_MATERIAL,
          GL_NORMALIZE, GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY}) {
        state.push_back(glIsEnabled(cap));
    }
    for (GLenum name : {GL_TEXTURE_BINDING_2D, GL_MATRIX_MODE, GL_BLEND_SRC, GL_BLEND_DST,
                        GL_CULL_FACE_MODE, GL_DEPTH_FUNC, GL_SHADE_MODEL}) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        state.push_back(value);
    }
    GLint box[4], viewport[4], envMode = 0;
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    state.insert(state.end(), box, box + 4);
    state.insert(state.end(), viewport, viewport + 4);
    state.push_back(envMode);
    for (GLenum name : {GL_CURRENT_COLOR, GL_COLOR_CLEAR_VALUE, GL_MODELVIEW_MATRIX,
                        GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX}) {
        GLfloat values[16] = {};
        glGetFloatv(name, values);
        state.insert(state.end(), values, values + 16);
    }
    return state;
}

std::vector<uint8_t> BackBuffer() {
    std::vector<uint8_t> pixels(static_cast<size_t>(windowWidth) * windowHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class SceneWarmUpTest : public GameWindowTest {};

// Built at start-up ahead of the first jump, the scene's programs and shapes must leave
// nothing behind that the intro, the menus or the first jump's frame could find.
TEST_F(SceneWarmUpTest, LeavesEveryStatePixelAndTheDetailLevel) {
    ResetGameForTest();
    detailLevel = 2;
    GameState = MainMenu;
    DrawFrame();
    glMatrixMode(GL_PROJECTION);
    glTranslatef(1, 2, 3);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
    glBindTexture(GL_TEXTURE_2D, texSnow);
    glDisable(GL_SCISSOR_TEST);
    glScissor(3, 4, 50, 60);
    const std::vector<double> before = StateAFrameFinds();
    const std::vector<uint8_t> pixels = BackBuffer();

    WarmUpJumpSceneDrawing();

    EXPECT_EQ(StateAFrameFinds(), before);
    EXPECT_EQ(DifferingPixels(BackBuffer(), pixels), 0);
    EXPECT_EQ(detailLevel, 2.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

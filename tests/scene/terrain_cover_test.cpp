// SPDX-License-Identifier: GPL-3.0-or-later
// What the terrain hides: boxes judged hidden behind a hill or under the surface, checked
// against the picture (the box drawn before the terrain leaves every pixel as the terrain
// alone), the cases where nothing may be judged hidden, and the stands' plan that keeps a
// hidden block where a later block's cards could blend over it.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/scene/scene.h"
#include "tests/scene/gl_trace.h"
#include "tools/harness/png.h"

namespace {

constexpr const char* kSnowFile = "textures/snow.bmp";
constexpr int kRidgeRow = 10;  // z = -975

// A snow picture whose sampled bytes put the grid flat at height 0, with row kRidgeRow raised
// to ridgeHeight; every pixel light grey.
std::vector<uint8_t> SnowWithRidge(int ridgeHeight) {
    std::vector<uint8_t> data(64 * 64 * 3, 210);
    for (int i = 0; i < kTerrainColumns; ++i) {
        data[static_cast<size_t>(30 * kRidgeRow + 5 * i)] = static_cast<uint8_t>(210 + ridgeHeight);
    }
    // As the game reads it: bottom row first.
    std::vector<uint8_t> topFirst(data.size());
    for (size_t k = 0; k < data.size(); ++k) {
        const size_t pixel = k / 3, row = pixel / 64, column = pixel % 64;
        topFirst[((63 - row) * 64 + column) * 3 + k % 3] = data[k];
    }
    return MakeBitmap(64, 64, topFirst);
}

struct Box {
    float low[3], high[3];
};

class TerrainCoverTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        UseSnow(SnowWithRidge(40));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        LookFrom(30);
    }
    void TearDown() override {
        ForgetTerrainAhead();
        ForgetStandPlan();
        plainSceneDrawing = false;
        UseSnow(MakeSolidBitmap(64, 64, TestTextureColour(kSnowFile)));
        SceneTraceTest::TearDown();
    }

    static void UseSnow(const std::vector<uint8_t>& bitmap) {
        WriteBinaryFile(kSnowFile, bitmap);
        BuildTerrainGrid();
        glDeleteTextures(1, &texSnow);
        LoadTexture(kSnowFile, texSnow);
    }

    // The whole window, the game's projection, an eye over the middle of the grid near its
    // +z edge looking down it; the terrain drawn in grid coordinates.
    static void LookFrom(float eyeHeight, float eyeZ = -200) {
        glViewport(0, 0, windowWidth, windowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 1.25, 2, 6000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(1460, eyeHeight, eyeZ, 1460, 0, -2000, 0, 1, 0);
        ExpectTerrainUnderCurrentMatrix();
    }

    static void DrawBox(const Box& box) {
        glPushMatrix();
        glTranslatef(box.low[0], box.low[1], box.low[2]);
        glScalef(box.high[0] - box.low[0], box.high[1] - box.low[1], box.high[2] - box.low[2]);
        DrawTintedBox(0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0);
        glPopMatrix();
    }

    // The picture of the terrain drawn after the box, or alone.
    static std::vector<uint8_t> Picture(const Box* box) {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (box) DrawBox(*box);
        DrawTerrain();
        return ReadFramePixels(windowWidth, windowHeight);
    }

    static int PixelsTheBoxLeaves(const Box& box) {
        const std::vector<uint8_t> with = Picture(&box);
        return DifferingPixels(with, Picture(nullptr));
    }
};

// The ridge is 40 high across the grid at z = -975; the eye 30 high at z = -200.
const Box kBehindTheRidge = {{1400, 0, -1500}, {1500, 20, -1400}};
const Box kOverTheRidge = {{1400, 0, -1500}, {1500, 60, -1400}};
const Box kUnderTheGround = {{1400, -20, -1500}, {1500, -5, -1400}};
const Box kBesideTheEye = {{1400, 0, -400}, {1500, 20, -300}};

TEST_F(TerrainCoverTest, BoxesJudgedHiddenLeaveNoPixelAndOthersShow) {
    struct Case {
        const char* name;
        Box box;
        bool hidden;
    };
    const Case cases[] = {
        {"behind the ridge", kBehindTheRidge, true},
        {"reaching over the ridge", kOverTheRidge, false},
        {"under the ground", kUnderTheGround, true},
        {"before the ridge, in plain view", kBesideTheEye, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxBehindTerrain(c.box.low, c.box.high), c.hidden);
        if (c.hidden) {
            EXPECT_EQ(PixelsTheBoxLeaves(c.box), 0);
        } else {
            EXPECT_GT(PixelsTheBoxLeaves(c.box), 100);
        }
    }
}

TEST_F(TerrainCoverTest, NothingIsJudgedHiddenWhereTheTerrainMightNotCoverIt) {
    struct Case {
        const char* name;
        void (*arrange)();
        const Box* box;
    };
    // The state is read when the terrain is named, as the scene sets it before the stands.
    const Case cases[] = {
        {"eye under the ground", [] { LookFrom(-10); }, &kUnderTheGround},
        // The surface would be met inside the near plane.
        {"eye a metre over the ground", [] { LookFrom(1); }, &kUnderTheGround},
        {"eye past the grid's edge", [] { LookFrom(30, 100); }, &kUnderTheGround},
        {"no terrain ahead", [] { ForgetTerrainAhead(); }, &kBehindTheRidge},
        {"plain drawing", [] { plainSceneDrawing = true; }, &kBehindTheRidge},
        {"front faces culled",
         [] {
             glCullFace(GL_FRONT);
             LookFrom(30);
         },
         &kBehindTheRidge},
        {"depth writes off",
         [] {
             glDepthMask(GL_FALSE);
             LookFrom(30);
         },
         &kBehindTheRidge},
        {"a cut-out texel in the snow",
         [] {
             std::vector<uint8_t> rgb(64 * 64 * 3, 210);
             rgb[0] = rgb[1] = rgb[2] = 0;
             UseSnow(MakeBitmap(64, 64, rgb));
             LookFrom(30);
         },
         &kBehindTheRidge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(BoxBehindTerrain(c.box->low, c.box->high));
        // Put back what the case changed.
        plainSceneDrawing = false;
        glCullFace(GL_BACK);
        glDepthMask(GL_TRUE);
        UseSnow(SnowWithRidge(40));
        LookFrom(30);
    }
}

TEST_F(TerrainCoverTest, ALowerRidgeNoLongerHidesTheBox) {
    UseSnow(SnowWithRidge(15));
    LookFrom(30);
    EXPECT_FALSE(BoxBehindTerrain(kBehindTheRidge.low, kBehindTheRidge.high));
    EXPECT_GT(PixelsTheBoxLeaves(kBehindTheRidge), 100);
}

// --- The stands' plan ---------------------------------------------------------------------

// A block's corner in stand units is its origin; the block reaches 10.5 along x and back to
// z = -5. Placed under the ground with a scale of 10, it is hidden.
void PlaceBlock(float x, float y, float z) {
    glTranslatef(x, y, z);
    glScalef(10, 10, 10);
}

size_t TrianglesOfBlock(float x, float y, float z) {
    return TraceTriangles([&] {
               glPushMatrix();
               PlaceBlock(x, y, z);
               DrawStandBlock();
               glPopMatrix();
           })
        .size();
}

void PlanBlock(float x, float y, float z) {
    glPushMatrix();
    PlaceBlock(x, y, z);
    PlanStandBlock();
    glPopMatrix();
}

struct BlockAt {
    float x, y, z;
};

TEST_F(TerrainCoverTest, AHiddenBlockIsKeptWhereALaterBlocksCardsCouldBlendOverIt) {
    UseSnow(SnowWithRidge(0));
    LookFrom(30);
    const BlockAt buried = {1400, -60, -1400};
    const BlockAt inFrontOfIt = {1400, 0, -600};      // nearer the eye, over it on screen
    const BlockAt inFrontAboveIt = {1400, 0, -1200};  // nearer, but higher on screen
    const BlockAt beyondIt = {1400, 0, -2000};        // past it, seen over it
    const BlockAt alsoBuried = {1400, -60, -1000};
    struct Case {
        const char* name;
        BlockAt later;
        bool buriedDrawn;
    };
    const Case cases[] = {
        {"a later block in front shows its cards over it", inFrontOfIt, true},
        {"a later block in front shows its cards above it", inFrontAboveIt, false},
        {"a later block beyond it lies behind it", beyondIt, false},
        {"a later block hidden as well", alsoBuried, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crowdPhase = 0;
        crowdPhaseFalling = false;
        PlanBlock(buried.x, buried.y, buried.z);
        PlanBlock(c.later.x, c.later.y, c.later.z);
        const size_t buriedTriangles = TrianglesOfBlock(buried.x, buried.y, buried.z);
        TrianglesOfBlock(c.later.x, c.later.y, c.later.z);
        ForgetStandPlan();
        EXPECT_EQ(buriedTriangles > 0, c.buriedDrawn);
        // Drawn or skipped, the block moves the crowd on by its 210 spectators.
        const float phaseAfterTwo = crowdPhase;
        crowdPhase = 0;
        TrianglesOfBlock(buried.x, buried.y, buried.z);
        TrianglesOfBlock(c.later.x, c.later.y, c.later.z);
        EXPECT_EQ(crowdPhase, phaseAfterTwo);
    }
}

}  // namespace

// A picture as the game's cut-out ones are: a figure on black, which is see-through, so that
// the filtered edges of a card blend with what lies behind it; solid again when cutOut is
// false.
void UseCutOutPicture(const std::string& file, GLuint& name, bool cutOut) {
    const std::array<uint8_t, 3> colour = TestTextureColour(file.c_str());
    std::vector<uint8_t> rgb(64 * 64 * 3, 0);
    for (size_t pixel = 0; pixel < 64 * 64; ++pixel) {
        const size_t x = pixel % 64, y = pixel / 64;
        const bool figure = !cutOut || (x >= 8 && x < 56 && y >= 2);
        for (size_t c = 0; c < 3; ++c) rgb[pixel * 3 + c] = figure ? colour[c] : 0;
    }
    WriteBinaryFile(file, MakeBitmap(64, 64, rgb));
    glDeleteTextures(1, &name);
    LoadTexture(file.c_str(), name);
}

void UseCutOutCrowd(bool cutOut) {
    static const char* const kFiles[7] = {"A%b", "B%", "C%", "D%", "E%", "F%", "G%"};
    for (int kind = 0; kind < 7; ++kind) {
        for (int picture = 0; picture < 4; ++picture) {
            std::string file = std::string("textures/") + kFiles[kind] + ".bmp";
            file.replace(file.find('%'), 1, std::to_string(picture + 1));
            UseCutOutPicture(file, texCrowd[kind][picture], cutOut);
        }
    }
}

TEST_F(TerrainCoverTest, APartlyBuriedBlockSendsOnlyWhatCanShowAndLeavesTheSamePicture) {
    UseSnow(SnowWithRidge(0));
    UseCutOutCrowd(true);
    // Of this block only the front spectators reach above the ground; from high up the lines
    // of sight through their cards' soft edges go on into the ground to the buried terraces,
    // which must then be drawn.
    const BlockAt partly = {1400, -3, -1000};
    auto picture = [&](bool planned, bool drawBlock) {
        crowdPhase = 0;
        crowdPhaseFalling = false;
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (planned) PlanBlock(partly.x, partly.y, partly.z);
        if (drawBlock) {
            glPushMatrix();
            PlaceBlock(partly.x, partly.y, partly.z);
            DrawStandBlock();
            glPopMatrix();
        }
        ForgetStandPlan();
        DrawTerrain();
        return ReadFramePixels(windowWidth, windowHeight);
    };
    struct Eye {
        const char* name;
        float x, y, z;
    };
    for (const Eye& eye : {Eye{"low, far in front", 1460, 30, -200},
                           Eye{"high over the front rows", 1460, 600, -700}}) {
        SCOPED_TRACE(eye.name);
        LookFrom(eye.y, eye.z);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, 1450, 0, -1020, 0, 1, 0);
        ExpectTerrainUnderCurrentMatrix();
        const std::vector<uint8_t> whole = picture(false, true);
        EXPECT_GT(DifferingPixels(whole, picture(false, false)), 100);
        EXPECT_EQ(DifferingPixels(picture(true, true), whole), 0);

        crowdPhase = 0;
        crowdPhaseFalling = false;
        const size_t all = TrianglesOfBlock(partly.x, partly.y, partly.z);
        const float phaseAfterWhole = crowdPhase;
        crowdPhase = 0;
        crowdPhaseFalling = false;
        PlanBlock(partly.x, partly.y, partly.z);
        const size_t sent = TrianglesOfBlock(partly.x, partly.y, partly.z);
        ForgetStandPlan();
        EXPECT_GT(sent, 0u);
        EXPECT_LT(sent * 4, all);
        // The crowd has moved on by the whole block either way.
        EXPECT_EQ(crowdPhase, phaseAfterWhole);
    }
    UseCutOutCrowd(false);
}

// --- The forest -------------------------------------------------------------------------------

// The forest as the scene places it against the terrain: its frame stands 175 scene units,
// 175 / 5.7 grid units, above the terrain's.
void DrawForestOnTheGrid() {
    glPushMatrix();
    glTranslatef(0, 175 / 5.7f, 0);
    DrawForest();
    glPopMatrix();
}

TEST_F(TerrainCoverTest, ForestBlocksBehindTheRidgeAreLeftOutUnlessCardsCouldBlendOverThem) {
    DiscardForest();  // planted afresh on the ridged grid
    UseCutOutPicture("textures/tree.bmp", texTree, true);
    struct Eye {
        const char* name;
        float y, z, targetZ;
        BlockAt standOverHiddenTrees;
    };
    // Looking back from the far end, the trees drawn last stand in front of those the ridge
    // hides, and their soft edges blend over them.
    const Eye eyes[] = {{"from the near end", 30, -200, -2000, {1400, 20, -600}},
                        {"from the far end, looking back", 30, -2800, -200, {1290, 26, -2400}}};
    for (const Eye& eye : eyes) {
        SCOPED_TRACE(eye.name);
        LookFrom(eye.y, eye.z);
        glLoadIdentity();
        gluLookAt(1460, eye.y, eye.z, 1460, 0, eye.targetZ, 0, 1, 0);
        ExpectTerrainUnderCurrentMatrix();
        const size_t all = TraceTriangles(DrawForestOnTheGrid).size();
        struct Case {
            const char* name;
            bool standsPlanned;
            BlockAt stand;
        };
        const Case cases[] = {
            {"no stands planned", false, {}},
            {"the only stand block behind the eye",
             true,
             {1400, 0, eye.z + 700 * (eye.z < eye.targetZ ? -1.0f : 1.0f)}},
            {"a stand block's cards over the hidden trees", true, eye.standOverHiddenTrees},
        };
        size_t sent[3] = {};
        for (size_t c = 0; c < 3; ++c) {
            SCOPED_TRACE(cases[c].name);
            if (cases[c].standsPlanned) {
                PlanBlock(cases[c].stand.x, cases[c].stand.y, cases[c].stand.z);
            }
            sent[c] = TraceTriangles(DrawForestOnTheGrid).size();
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawForestOnTheGrid();
            DrawTerrain();
            const std::vector<uint8_t> drawn = ReadFramePixels(windowWidth, windowHeight);
            ForgetStandPlan();
            plainSceneDrawing = true;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawForestOnTheGrid();
            DrawTerrain();
            plainSceneDrawing = false;
            EXPECT_EQ(DifferingPixels(drawn, ReadFramePixels(windowWidth, windowHeight)), 0);
        }
        EXPECT_EQ(sent[0], all);
        EXPECT_LT(sent[1], all);
        EXPECT_GT(sent[2], sent[1]);
    }
    UseCutOutPicture("textures/tree.bmp", texTree, false);
    DiscardForest();
}

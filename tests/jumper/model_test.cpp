// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn figure on the offscreen window: the equipment files decide the colours of their
// parts from the very next draw, the render state each part leaves, the sphere-mapped suit,
// and where the figure stands. The test textures are solid colours, one per file, so a part
// drawn with its texture replacing the lit colour shows exactly that file's colour.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "tests/support/figure_steps.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/png.h"

namespace {

const char* const kEquipmentFiles[6] = {kHelmetFile,   kSleevesFile, kGlovesFile,
                                        kTrousersFile, kBootsFile,   kSkisFile};

void WriteEquipment(const std::array<const char*, 6>& values) {
    for (int i = 0; i < 6; ++i) WriteTextFile(kEquipmentFiles[i], values[i]);
}

// Counts the pixels of the frame that show exactly this texture file's colour.
int CountPixelsOf(const std::vector<uint8_t>& frame, const char* textureFile) {
    const auto colour = TestTextureColour(textureFile);
    int count = 0;
    for (size_t i = 0; i + 2 < frame.size(); i += 3) {
        if (frame[i] == colour[0] && frame[i + 1] == colour[1] && frame[i + 2] == colour[2]) {
            ++count;
        }
    }
    return count;
}

// The figure in model units, filling most of the window, seen from in front, the right and
// above, lit and textured as in the game.
class JumperModelTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        savedDetail = detailLevel;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glViewport(0, 0, windowWidth, windowHeight);
        WriteEquipment({"1", "1", "1", "1", "1", "1"});
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        detailLevel = savedDetail;
        WriteEquipment({"1", "1", "1", "1", "1", "1"});
    }

    static void LookAtFigure() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-48, 48, -36 + 15, 36 + 15, -400, 400);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(30, 35, 60, 0, 0, 0, 0, 1, 0);
    }

    // One draw of the figure on a cleared frame; the frame's pixels, top row first.
    static std::vector<uint8_t> DrawFigureFrame() {
        glClearColor(0, 0, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LookAtFigure();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        PlaceAndDrawJumper();
        glFinish();
        return ReadFramePixels(windowWidth, windowHeight);
    }

    float savedDetail = 3;
};

constexpr int kVisible = 40;  // pixels: comfortably more than stray edge pixels

TEST_F(JumperModelTest, AllOnesDressesTheJumperInRedWithAlanSkisAndAnOrangeChest) {
    const auto frame = DrawFigureFrame();
    EXPECT_GT(CountPixelsOf(frame, "textures/kaskRed.bmp"), kVisible) << "helmet";
    EXPECT_GT(CountPixelsOf(frame, "textures/redC.bmp"), kVisible) << "suit, gloves, boots";
    EXPECT_GT(CountPixelsOf(frame, "textures/alanSled.bmp"), kVisible) << "skis";
    EXPECT_GT(CountPixelsOf(frame, "textures/orangeC.bmp"), kVisible) << "chest";
    EXPECT_GT(CountPixelsOf(frame, "textures/orangeCS.bmp"), kVisible) << "belly";
    EXPECT_GT(CountPixelsOf(frame, "textures/wit2.bmp"), 0) << "face";
    for (const char* other :
         {"textures/kaskBlue.bmp", "textures/kaskWhite.bmp", "textures/blueC.bmp",
          "textures/whiteC.bmp", "textures/atomixSled.bmp"}) {
        EXPECT_EQ(CountPixelsOf(frame, other), 0) << other;
    }
}

struct EquipmentChange {
    const char* item;
    int file;  // index into kEquipmentFiles
    const char* newValue;
    const char* oldTexture;
    const char* newTexture;
};

// Each item starts in its own colour; rewriting its file recolours that part, and only it,
// on the next draw.
TEST_F(JumperModelTest, AChangedEquipmentFileRecoloursItsPartOnTheNextDraw) {
    const std::array<const char*, 6> start = {"1", "5", "4", "3", "6", "2"};
    const EquipmentChange changes[] = {
        {"helmet", 0, "2", "textures/kaskRed.bmp", "textures/kaskOrange.bmp"},
        {"suit top", 1, "1", "textures/blueC.bmp", "textures/redC.bmp"},
        {"gloves", 2, "1", "textures/greenC.bmp", "textures/redC.bmp"},
        {"trousers", 3, "1", "textures/yellowC.bmp", "textures/redC.bmp"},
        {"boots", 4, "1", "textures/whiteC.bmp", "textures/redC.bmp"},
        {"skis", 5, "4", "textures/atomixSled.bmp", "textures/rosigmolSled.bmp"},
    };
    for (const EquipmentChange& change : changes) {
        SCOPED_TRACE(change.item);
        WriteEquipment(start);
        const auto before = DrawFigureFrame();
        ASSERT_GT(CountPixelsOf(before, change.oldTexture), kVisible);
        ASSERT_EQ(CountPixelsOf(before, change.newTexture), 0);
        const int helmetBefore = CountPixelsOf(before, "textures/kaskRed.bmp");

        WriteTextFile(kEquipmentFiles[change.file], change.newValue);
        const auto after = DrawFigureFrame();
        EXPECT_EQ(CountPixelsOf(after, change.oldTexture), 0);
        EXPECT_GT(CountPixelsOf(after, change.newTexture), kVisible);
        if (change.file != 0) {
            EXPECT_EQ(CountPixelsOf(after, "textures/kaskRed.bmp"), helmetBefore)
                << "the other parts keep their colours";
        }
    }
}

// A code outside its range binds nothing: the helmet shows the texture bound before the
// figure, a ski the boot texture bound just before it.
TEST_F(JumperModelTest, AnOutOfRangeCodeShowsTheTextureBoundBefore) {
    WriteEquipment({"7", "5", "4", "3", "6", "0"});
    glBindTexture(GL_TEXTURE_2D, texTree);
    const auto frame = DrawFigureFrame();
    EXPECT_GT(CountPixelsOf(frame, "textures/tree.bmp"), kVisible) << "helmet in the tree's";
    for (const char* helmet :
         {"textures/kaskRed.bmp", "textures/kaskOrange.bmp", "textures/kaskYellow.bmp",
          "textures/kaskGreen.bmp", "textures/kaskBlue.bmp", "textures/kaskWhite.bmp"}) {
        EXPECT_EQ(CountPixelsOf(frame, helmet), 0) << helmet;
    }
    for (const char* ski : {"textures/alanSled.bmp", "textures/atomixSled.bmp",
                            "textures/fishenSled.bmp", "textures/rosigmolSled.bmp"}) {
        EXPECT_EQ(CountPixelsOf(frame, ski), 0) << ski;
    }

    WriteTextFile(kSkisFile, "2");
    const int bootsWithSkis = CountPixelsOf(DrawFigureFrame(), "textures/whiteC.bmp");
    WriteTextFile(kSkisFile, "0");
    glBindTexture(GL_TEXTURE_2D, texTree);
    const int bootsOnSkis = CountPixelsOf(DrawFigureFrame(), "textures/whiteC.bmp");
    EXPECT_GT(bootsOnSkis, bootsWithSkis + kVisible) << "the skis wear the boots' texture";
}

// A missing, unreadable or empty file keeps the colour the item had: the figure does not
// lose its helmet while the editor's file is away or was emptied.
TEST_F(JumperModelTest, AMissingUnreadableOrEmptyEquipmentFileKeepsThePreviousValue) {
    WriteEquipment({"3", "5", "4", "3", "6", "2"});
    ReadEquipment();
    ASSERT_EQ(helmetColour, 3);

    std::filesystem::remove(kHelmetFile);
    ReadEquipment();
    EXPECT_EQ(helmetColour, 3) << "missing";
    EXPECT_EQ(skiModel, 2) << "the other items are read as usual";
    EXPECT_GT(CountPixelsOf(DrawFigureFrame(), "textures/kaskYellow.bmp"), kVisible);

    std::filesystem::create_directory(kHelmetFile);  // opens, but cannot be read
    ReadEquipment();
    EXPECT_EQ(helmetColour, 3) << "unreadable";
    std::filesystem::remove(kHelmetFile);

    WriteTextFile(kHelmetFile, "");
    ReadEquipment();
    EXPECT_EQ(helmetColour, 3) << "an empty file is not taken over the value held";
    WriteTextFile(kHelmetFile, "x4");
    helmetColour = 5;
    ReadEquipment();
    EXPECT_EQ(helmetColour, 0) << "a file without leading digits reads as 0";
    WriteTextFile(kHelmetFile, "4567");
    ReadEquipment();
    EXPECT_EQ(helmetColour, 456) << "only three characters are read";
}

// The files are read again only where they changed, yet every edit shows at the next look:
// one written in place to the same length, one replaced by another file, and a value changed
// in memory while its file stayed as it was.
TEST_F(JumperModelTest, EveryEquipmentEditShowsAtTheNextLook) {
    WriteEquipment({"3", "5", "4", "3", "6", "2"});
    ReadEquipment();
    ASSERT_EQ(helmetColour, 3);
    ReadEquipment();
    EXPECT_EQ(helmetColour, 3) << "unchanged";
    WriteTextFile(kHelmetFile, "4");
    ReadEquipment();
    EXPECT_EQ(helmetColour, 4) << "written in place, same length";
    WriteTextFile("helmet.tmp", "2");
    std::filesystem::rename("helmet.tmp", kHelmetFile);
    ReadEquipment();
    EXPECT_EQ(helmetColour, 2) << "replaced";
    helmetColour = 6;
    ReadEquipment();
    EXPECT_EQ(helmetColour, 2) << "the file's value again over one changed in memory";
    EXPECT_EQ(skiModel, 2);
}

TEST_F(JumperModelTest, DrawingAdvancesThePoseOnceAndLeavesMatrixAndPartStateBehind) {
    jump.inrunActive = jump.crouchRamping = true;
    LookAtFigure();
    std::array<float, 16> before{}, after{};
    glGetFloatv(GL_MODELVIEW_MATRIX, before.data());
    PlaceAndDrawJumper();
    PlaceAndDrawJumper();
    glGetFloatv(GL_MODELVIEW_MATRIX, after.data());
    EXPECT_FLOAT_EQ(jump.crouchPose, 4) << "two draws, two steps of the crouch";
    EXPECT_EQ(after, before);

    GLint environment = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    EXPECT_EQ(environment, GL_MODULATE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
}

// The figure is sent unlit where a complete texture replaces the lit colour, which cannot
// change a pixel; where the texture is empty (a picture that could not be read) the lit
// colour shows, so there it stays lit. Both against the figure drawn plainly.
TEST_F(JumperModelTest, LeavingOutLightingThatCannotShowKeepsEveryPixel) {
    detailLevel = 2;
    const GLuint helmet = texKaskRed;
    DrawFigureFrame();  // the state a drawn figure leaves
    for (const bool emptyHelmet : {false, true}) {
        SCOPED_TRACE(emptyHelmet ? "empty helmet texture" : "every texture complete");
        if (emptyHelmet) LoadTexture("textures/no such picture.bmp", texKaskRed);
        std::vector<uint8_t> frames[2];
        for (const bool plain : {true, false}) {
            plainSceneDrawing = plain;
            jump = JumpState{};
            frames[plain] = DrawFigureFrame();
        }
        plainSceneDrawing = false;
        EXPECT_EQ(DifferingPixels(frames[0], frames[1]), 0);
    }
    glDeleteTextures(1, &texKaskRed);
    texKaskRed = helmet;
}

// What a draw of the figure leaves behind for whatever is drawn after it.
struct LeftBehind {
    float crouchPose;
    std::array<float, 4> normal, texCoord, colour;
    GLint texture, environment;
    bool blend, alphaTest;
};

LeftBehind ReadLeftBehind() {
    LeftBehind left{};
    left.crouchPose = jump.crouchPose;
    glGetFloatv(GL_CURRENT_NORMAL, left.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, left.texCoord.data());
    glGetFloatv(GL_CURRENT_COLOR, left.colour.data());
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &left.texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &left.environment);
    left.blend = glIsEnabled(GL_BLEND);
    left.alphaTest = glIsEnabled(GL_ALPHA_TEST);
    return left;
}

// A figure drawn into a picture nobody sees sends only its skis, yet advances the pose and
// leaves every state, the current normal and texture coordinate among them, as a drawn one.
TEST_F(JumperModelTest, AnUnseenFigureSendsOnlyItsSkisAndLeavesWhatADrawnOneLeaves) {
    LookAtFigure();
    PlaceAndDrawJumper();  // the shapes compiled
    LeftBehind left[2];
    GLint fed[2];
    static std::vector<GLfloat> buffer(1 << 21);
    for (const bool unseen : {false, true}) {
        jump = JumpState{};
        jump.inrunActive = jump.crouchRamping = true;
        glNormal3f(0.3f, 0.4f, 0.5f);
        glTexCoord2f(0.7f, 0.1f);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        figureUnseen = unseen;
        PlaceAndDrawJumper();
        figureUnseen = false;
        fed[unseen] = glRenderMode(GL_RENDER);
        left[unseen] = ReadLeftBehind();
    }
    EXPECT_GT(fed[0], 0);
    EXPECT_LE(fed[1], 2 * 12 * (2 + 3 * 2)) << "no more than the two skis' triangles";
    EXPECT_EQ(left[1].crouchPose, left[0].crouchPose);
    EXPECT_EQ(left[1].normal, left[0].normal);
    EXPECT_EQ(left[1].texCoord, left[0].texCoord);
    EXPECT_EQ(left[1].colour, left[0].colour);
    EXPECT_EQ(left[1].texture, left[0].texture);
    EXPECT_EQ(left[1].environment, left[0].environment);
    EXPECT_EQ(left[1].blend, left[0].blend);
    EXPECT_EQ(left[1].alphaTest, left[0].alphaTest);
}

// The texture coordinates the figure feeds to the rasteriser, in order. Sphere-mapped parts
// take theirs from the view; every other part's are fixed by its geometry.
std::vector<std::array<float, 2>> FedTextureCoordinates(float viewTurn) {
    constexpr int kValuesPerVertex = 11;  // x y z, r g b a, s t r q
    static std::vector<GLfloat> buffer(1 << 21);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-150, 150, -150, 150, -400, 400);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(viewTurn, 0, 1, 0);
    glDisable(GL_CULL_FACE);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    PlaceAndDrawJumper();
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GT(count, 0) << "feedback buffer overflow";

    std::vector<std::array<float, 2>> coordinates;
    for (int i = 0; i < count;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const int n = static_cast<int>(buffer[i++]);
        for (int k = 0; k < n; ++k, i += kValuesPerVertex) {
            coordinates.push_back({buffer[i + 7], buffer[i + 8]});
        }
    }
    return coordinates;
}

int CountDiffering(const std::vector<std::array<float, 2>>& a,
                   const std::vector<std::array<float, 2>>& b) {
    int differing = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (std::abs(a[i][0] - b[i][0]) > 1e-3f || std::abs(a[i][1] - b[i][1]) > 1e-3f) {
            ++differing;
        }
    }
    return differing;
}

TEST_F(JumperModelTest, SuitIsSphereMappedExceptAtLowDetail) {
    detailLevel = 1;
    const auto lowFront = FedTextureCoordinates(0);
    const auto lowTurned = FedTextureCoordinates(40);
    ASSERT_EQ(lowFront.size(), lowTurned.size());
    EXPECT_EQ(CountDiffering(lowFront, lowTurned), 0) << "the quadrics' own coordinates";

    for (const float detail : {2.0f, 3.0f}) {
        SCOPED_TRACE(detail);
        detailLevel = detail;
        const auto front = FedTextureCoordinates(0);
        const auto turned = FedTextureCoordinates(40);
        ASSERT_EQ(front.size(), lowFront.size());
        EXPECT_GT(CountDiffering(front, turned), static_cast<int>(front.size()) / 4)
            << "the suit shines with the view";
        // Helmet, face, goggles and neck come first and are never sphere-mapped.
        EXPECT_EQ(CountDiffering(std::vector(front.begin(), front.begin() + 100),
                                 std::vector(lowFront.begin(), lowFront.begin() + 100)),
                  0);
    }
}

// With every pose value 0 the helmet stands centred over the origin at 35, 5 units in
// radius up and down and 3.75 sideways; seen from straight behind only the neck hides a
// little of its lower edge.
TEST_F(JumperModelTest, AtRestTheHelmetIsCentredThirtyFiveUnitsUp) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One model unit per 10 pixels: x -51.2..51.2, y -18.4..58.4 over the 1024 x 768 window.
    glOrtho(-51.2, 51.2, -18.4, 58.4, -400, 400);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -100, 0, 0, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    PlaceAndDrawJumper();
    glFinish();
    const auto frame = ReadFramePixels(windowWidth, windowHeight);
    const auto helmet = TestTextureColour("textures/kaskRed.bmp");

    double sumX = 0, sumY = 0;
    int count = 0;
    float top = -100, right = -100;
    for (int row = 0; row < windowHeight; ++row) {
        for (int column = 0; column < windowWidth; ++column) {
            const uint8_t* p = &frame[(static_cast<size_t>(row) * windowWidth + column) * 3];
            if (p[0] != helmet[0] || p[1] != helmet[1] || p[2] != helmet[2]) continue;
            const float x = (column + 0.5f) / 10 - 51.2f;
            const float y = 58.4f - (row + 0.5f) / 10;
            sumX += x;
            sumY += y;
            top = std::max(top, y);
            right = std::max(right, x);
            ++count;
        }
    }
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sumX / count, 0, 0.2);
    EXPECT_NEAR(sumY / count, 35, 0.5);
    EXPECT_NEAR(top, 40, 0.3);
    EXPECT_NEAR(right, 3.75f, 0.3f);
}

}  // namespace

// --- The shapes sent as shared vertices ------------------------------------------------------

// A pose with every joint bent, so that no two parts line up as they do at rest.
JumpState BentPose() {
    JumpState pose;
    pose.crouchPose = 40;
    pose.takeoffPose = 12;
    pose.armSwing = 7;
    pose.landingPose = 5;
    pose.telemarkPose = 9;
    pose.bodyAngle = 6;
    return pose;
}

enum class FigureKind { Dressed, Ghost, Shadow };

// The figure close up in perspective, in the state the scene draws that kind of figure in.
void DrawFigureOfKind(FigureKind kind, bool plain) {
    const int equipment[6] = {2, 3, 4, 5, 6, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -0.75, 0.75, 2, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(40, 50, 90, 0, 20, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);  // a known colour to start from: the collar is lit and takes it
    if (kind == FigureKind::Shadow) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glColor4f(0.7f, 0.7f, 0.7f, 0.8f);
    }
    plainSceneDrawing = plain;
    if (kind == FigureKind::Ghost) {
        DrawSeeThroughFigure(BentPose(), equipment, 0.5f);
    } else {
        DrawJumperFigure(BentPose(), equipment);
    }
    plainSceneDrawing = false;
}

// Everything the figure feeds to the rasteriser, vertex by vertex (window position, colour,
// texture coordinates).
std::vector<GLfloat> FedFigure(FigureKind kind, bool plain) {
    static std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    DrawFigureOfKind(kind, plain);
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GT(count, 0) << "feedback buffer overflow";
    return std::vector<GLfloat>(buffer.begin(), buffer.begin() + std::max(count, 0));
}

// The parts whose texture replaces the colour are sent unlit (see above), so their fed
// colour differs while their pixels cannot; the ghost and the shadow are lit or unlit alike
// in both drawings and are compared whole.
int DifferingFedValues(const std::vector<GLfloat>& plain, const std::vector<GLfloat>& drawn,
                       bool compareColours) {
    constexpr int kValuesPerVertex = 11;  // x y z, r g b a, s t r q
    if (plain.size() != drawn.size()) return -1;
    int differing = 0;
    for (size_t i = 0; i < plain.size();) {
        if (plain[i] != drawn[i] || plain[i] != GL_POLYGON_TOKEN) return -2;
        const int n = static_cast<int>(plain[i + 1]);
        i += 2;
        for (int k = 0; k < n * kValuesPerVertex; ++k, ++i) {
            const int value = k % kValuesPerVertex;
            if (!compareColours && value >= 3 && value < 7) continue;
            if (std::memcmp(&plain[i], &drawn[i], sizeof(GLfloat)) != 0) ++differing;
        }
    }
    return differing;
}

// Every sphere and cylinder is sent as its distinct vertices and the triangles over them;
// the rasteriser must get exactly what GLU's quad strips give it: the same triangles in the
// same order, each vertex the same to the last bit, at every detail level and in each way
// the figure is drawn.
TEST_F(JumperModelTest, TheShapesFeedTheRasteriserExactlyWhatGluSends) {
    for (const float detail : {1.0f, 3.0f}) {
        detailLevel = detail;
        for (const FigureKind kind : {FigureKind::Dressed, FigureKind::Ghost, FigureKind::Shadow}) {
            SCOPED_TRACE(testing::Message()
                         << "detail " << detail << ", kind " << static_cast<int>(kind));
            const auto plain = FedFigure(kind, true);
            const auto drawn = FedFigure(kind, false);
            EXPECT_EQ(DifferingFedValues(plain, drawn, kind != FigureKind::Dressed), 0);
        }
    }
}

// The same figures in pixels, against the plain drawing, with depth, blending and the
// alpha test as the scene has them.
TEST_F(JumperModelTest, TheShapesDrawEveryPixelAsGluDoes) {
    for (const float detail : {1.0f, 2.0f, 3.0f}) {
        detailLevel = detail;
        for (const FigureKind kind : {FigureKind::Dressed, FigureKind::Ghost, FigureKind::Shadow}) {
            SCOPED_TRACE(testing::Message()
                         << "detail " << detail << ", kind " << static_cast<int>(kind));
            std::vector<uint8_t> frames[2];
            for (const bool plain : {true, false}) {
                glClearColor(0, 0, 0.5f, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                DrawFigureOfKind(kind, plain);
                glFinish();
                frames[plain] = ReadFramePixels(windowWidth, windowHeight);
            }
            EXPECT_EQ(DifferingPixels(frames[0], frames[1]), 0);
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the jump scene: projection, camera, and the scene drawn back to front with
// the jumper last, all from what the pass that took the picture left in it.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "game/assets/assets.h"
#include "game/hud/hud.h"
#include "game/jumper/jumper.h"
#include "game/scene/scene.h"
#include "game/view/view.h"
#include "platform/window.h"

namespace {

// The picture being drawn: each part of the drawing reads what it shows from it.
const JumpScenePicture* shown = nullptr;

// An unseen picture is drawn into an empty scissor box: whatever still reaches OpenGL
// leaves every pixel as it is, and every state it sets carries on into the next picture.
bool PictureUnseen() {
    return shown->unseen && !plainSceneDrawing;
}

void BeginUnseenPicture() {
    if (!PictureUnseen()) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    figureUnseen = true;
}

void EndUnseenPicture() {
    if (!PictureUnseen()) return;
    glDisable(GL_SCISSOR_TEST);
    figureUnseen = false;
}

void ComposeJumpScene();

}  // namespace

void LookThroughCamera(const JumpScenePicture& picture) {
    const JumpState& state = picture.scene;
    const CameraLook look = ChooseCameraLook(state, picture.cameraView, state.cameraOrbitAngle);
    gluLookAt(look.eye[0], look.eye[1], look.eye[2], look.centre[0], look.centre[1], look.centre[2],
              0, 1, 0);
}

void DrawJumpScenePicture(const JumpScenePicture& picture) {
    PlatformShowCursor(false);
    SendJumpScenePicture(picture);
}

void SendJumpScenePicture(const JumpScenePicture& picture) {
    shown = &picture;
    BeginUnseenPicture();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The scene was laid out for this viewport; other window sizes see a part of it.
    PlatformPictureViewport(0, 0, 1280, 1024);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 1.25, 200, 600000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCullFace(GL_BACK);
    glClearColor(0.6f, 0.6f, 255, 1);  // clamps to a light blue sky for the next clear

    // Metres under a scale of 100, which puts the near plane 2 m from the eye.
    glPushMatrix();
    glScalef(100, 100, 100);
    LookThroughCamera(picture);
    glPushMatrix();
    ComposeJumpScene();
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();
    EndUnseenPicture();
    shown = nullptr;
}

// A software renderer fills a frame on its own threads while the next one is sent, and keeps
// the binned work of every frame it was handed ahead until it uses that memory again: a main
// thread that runs frames ahead of the filling (no display to wait for, or a slow fill)
// makes it hold hundreds of megabytes. So the previous frame is filled before the next is
// sent; a display's swap waits for it anyway, and the frame still fills while its later
// draws are being sent.
namespace {

// A picture of each kind with every part of the figure, the ghost and the shadow in it; where
// they stand does not matter, as nothing of them reaches a pixel.
std::vector<JumpScenePicture> WarmUpPictures() {
    std::vector<JumpScenePicture> pictures(2);
    JumpScenePicture& training = pictures[0];
    for (int& code : training.waiting.equipment) code = 1;
    training.ghostShown = true;
    training.ghostWaiting = true;
    for (int& code : training.ghostEquipment) code = 1;
    JumpScenePicture& cup = pictures[1];
    cup.variant = JumpSceneVariant::WorldCup;
    cup.stepped = true;
    cup.jumper.shadow.shown = cup.jumper.figure.shown = true;
    for (int& code : cup.jumper.figure.equipment) code = 1;
    return pictures;
}

void PushEveryMatrix() {
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
}

void PopEveryMatrix() {
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
}

}  // namespace

// Every detail level, as the player may choose another before a jump; the level is put back.
void WarmUpJumpSceneDrawing() {
    const float chosenDetail = detailLevel;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    PushEveryMatrix();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    for (const float detail : {1.0f, 2.0f, 3.0f}) {
        detailLevel = detail;
        for (const JumpScenePicture& picture : WarmUpPictures()) SendJumpScenePicture(picture);
    }
    detailLevel = chosenDetail;
    PopEveryMatrix();
    glPopClientAttrib();
    glPopAttrib();
    glFinish();
}

void DrawJumpScenePictures() {
    if (!jumpScenePictures.empty()) glFinish();
    for (const JumpScenePicture& picture : jumpScenePictures) DrawJumpScenePicture(picture);
}

namespace {

void PlaceStandBlock(float x, float y, float z) {
    glTranslatef(x, y, z);
    glScalef(2, 2, 2);
    glRotatef(90, 0, 1, 0);
}

void DrawStandBlockAt(float x, float y, float z) {
    glPushMatrix();
    glDisable(GL_LIGHTING);
    PlaceStandBlock(x, y, z);
    DrawStandBlock();
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void PlanStandBlockAt(float x, float y, float z) {
    glPushMatrix();
    PlaceStandBlock(x, y, z);
    PlanStandBlock();
    glPopMatrix();
}

// How far each tier stands out from the outrun's edge and above its level.
struct StandTier {
    float out, up;
};
// Two tiers of stands beside the outrun, five blocks along it, as the hill places them.
void ForEachStandBlock(void (*visit)(float x, float y, float z)) {
    const HillProfile& hill = currentHill;
    const HillPlacement& place = shown->placement;
    for (int block = 0; block < 5; ++block) {
        const float along = place.standsFirst + place.standsStep * static_cast<float>(block);
        for (int tier = 0; tier < 2; ++tier) {
            visit(hill.landingHalfWidth[11] + place.standsOut[tier],
                  hill.landingY[11] + place.standsUp[tier], hill.landingZ[10] + along);
        }
    }
}

// Moves the drawing by the hill's placement against the built-in hill's; nothing at all under
// the built-in hill.
void ShiftBy(float x, float y, float z) {
    if (x != 0 || y != 0 || z != 0) glTranslatef(x, y, z);
}
const HillPlacement kBuiltInPlacement;

void DrawPlannedStands() {
    ForEachStandBlock(DrawStandBlockAt);
    ForgetStandPlan();
}

// What the ten blocks leave in an unseen picture: the state a drawn block leaves.
void SkipStands() {
    for (int block = 0; block < kStandBlocks; ++block) SkipStandBlock();
}

void PlaceForest() {
    const HillPlacement& place = shown->placement;
    LayForestAround(currentHill, place.terrain[0] - kBuiltInPlacement.terrain[0],
                    place.terrain[2] - kBuiltInPlacement.terrain[2]);
    ShiftBy(place.terrain[0] - kBuiltInPlacement.terrain[0],
            place.terrain[1] - kBuiltInPlacement.terrain[1],
            place.terrain[2] - kBuiltInPlacement.terrain[2]);
    glTranslatef(-575, 0, 1530);
    glScalef(1, 5.7f, 1);
}

void DrawSurroundings() {
    const HillPlacement& place = shown->placement;
    const bool highDetail = detailLevel == 3.0f;
    glPushMatrix();
    ShiftBy(0, place.groundY - kBuiltInPlacement.groundY, 0);
    glDisable(GL_LIGHTING);
    DrawGroundPlane(highDetail);
    glEnable(GL_LIGHTING);
    glPopMatrix();

    glPushMatrix();
    PlaceForest();
    if (highDetail) DrawForest();
    glPopMatrix();
    ForgetForestPlan();
}

void PlaceTerrain() {
    const HillPlacement& place = shown->placement;
    ShiftBy(place.terrain[0] - kBuiltInPlacement.terrain[0],
            place.terrain[1] - kBuiltInPlacement.terrain[1],
            place.terrain[2] - kBuiltInPlacement.terrain[2]);
    glTranslatef(-575, -175, 1530);
    glScalef(1, 5.7f, 1);
}

// The ground, the forest and the stands are drawn before the terrain, which hides much of
// them from most views; where the forest's blocks and each stand block go is known before
// any of them is drawn, so that what the terrain hides can be left out where no card drawn
// later could blend over it.
void PlanForTheTerrain(bool highDetail) {
    glPushMatrix();
    PlaceTerrain();
    ExpectTerrainUnderCurrentMatrix();
    glPopMatrix();
    if (!highDetail) return;
    ForEachStandBlock(PlanStandBlockAt);
    glPushMatrix();
    PlaceForest();
    PlanForest();
    glPopMatrix();
}

// The hill's depth goes down before whatever it hides is drawn, but after every see-through
// card: a card blends over what lies beneath it, which must still be drawn there. Below the
// highest detail no card is drawn, so it goes down before the ground plane as well.
void LayHillDepthAhead() {
    hillPillarLength = shown->placement.towerHeight;
    LayHillDepth();
}

void DrawTerrainSkyAndHill() {
    if (detailLevel == 3.0f) LayHillDepthAhead();

    glPushMatrix();
    PlaceTerrain();
    glDisable(GL_LIGHTING);
    DrawTerrain();
    glEnable(GL_LIGHTING);
    glPopMatrix();

    // The sky after the terrain, which still knows what the terrain hides of it.
    glPushMatrix();
    ShiftBy(0, shown->placement.skyY - kBuiltInPlacement.skyY, 0);
    if (detailLevel != 1.0f) DrawSkyDome();
    glPopMatrix();
    ForgetTerrainAhead();

    glPushMatrix();
    DrawHill();
    glPopMatrix();
}

void ComposeJumpScene() {
    const JumpScenePicture& picture = *shown;
    const bool training = picture.variant == JumpSceneVariant::Training;

    // The surroundings only make pixels; an unseen picture keeps only the state the stands
    // leave.
    const bool unseen = PictureUnseen();
    const bool highDetail = detailLevel == 3.0f;
    if (!unseen) {
        PlanForTheTerrain(highDetail);
        if (!highDetail) LayHillDepthAhead();
        DrawSurroundings();
    }
    if (highDetail) {
        BeginCrowdPicture(picture.crowd);
        if (unseen) {
            SkipStands();
        } else {
            DrawPlannedStands();
        }
    }
    if (!unseen) {
        DrawTerrainSkyAndHill();
        // The software renderer starts filling what is drawn so far while the overlay, the
        // HUD and the jumper, many small draws, are still being sent.
        if (!plainSceneDrawing) glFlush();
    }

    glPushMatrix();
    DrawWindOverlay(picture);
    if (!training) DrawCompetitorFlag(picture);
    EndWindOverlay();
    glPopMatrix();

    // Before the jumper, so the HUD shows what the previous step left.
    glPushMatrix();
    DrawJumpHud(picture);
    glPopMatrix();

    glPushMatrix();
    if (picture.stepped) {
        DrawSimulatedJumper(picture.jumper);
    } else {
        DrawWaitingJumper(picture.waiting);
    }
    glPopMatrix();

    if (picture.ghostShown) {
        DrawGhostFigure(picture.ghost, picture.ghostWaiting, picture.ghostEquipment);
    }
}

}  // namespace

// The frame of a jump scene: projection, camera, and the scene drawn back to front with the
// jumper last. Drawing the jumper is what advances the jump once the run has started.
#include "game/scene/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/assets/assets.h"
#include "game/hud/hud.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"
#include "platform/window.h"

void DrawJumpScene(JumpSceneVariant variant, int competitor) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    PlatformShowCursor(false);
    // The scene was laid out for this viewport; other window sizes see a part of it.
    glViewport(0, 0, 1280, 1024);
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
    UpdateCamera();
    glPushMatrix();
    ComposeJumpScene(variant, competitor);
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();
}

static void DrawStandBlockAt(float x, float y, float z) {
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glTranslatef(x, y, z);
    glScalef(2, 2, 2);
    glRotatef(90, 0, 1, 0);
    DrawStandBlock();
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

// Two tiers of stands beside the outrun, five blocks along it.
static void DrawStands() {
    const HillProfile& hill = currentHill;
    for (int k = 20; k <= 100; k += 20) {
        DrawStandBlockAt(hill.landingHalfWidth[11] + 15, hill.landingY[11] + 6.5f,
                         hill.landingZ[10] + k);
        DrawStandBlockAt(hill.landingHalfWidth[11] + 25, hill.landingY[11] + 13,
                         hill.landingZ[10] + k);
    }
}

void ComposeJumpScene(JumpSceneVariant variant, int competitor) {
    const bool training = variant == JumpSceneVariant::Training;

    glPushMatrix();
    glDisable(GL_LIGHTING);
    DrawGroundPlane();
    glEnable(GL_LIGHTING);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-575, 0, 1530);
    glScalef(1, 5.7f, 1);
    if (detailLevel == 3.0f) DrawForest();
    glPopMatrix();

    if (detailLevel == 3.0f) DrawStands();

    glPushMatrix();
    glTranslatef(-575, -175, 1530);
    glScalef(1, 5.7f, 1);
    glDisable(GL_LIGHTING);
    DrawTerrain();
    glEnable(GL_LIGHTING);
    glPopMatrix();

    glPushMatrix();
    if (detailLevel != 1.0f) DrawSkyDome();
    glPopMatrix();

    glPushMatrix();
    DrawHill();
    glPopMatrix();

    glPushMatrix();
    if (training) {
        DrawWindOverlay();
    } else {
        DrawCupWindOverlay(competitor);
    }
    glPopMatrix();

    // Before the jumper, so the HUD shows what the previous step left.
    glPushMatrix();
    if (training) {
        DrawJumpHud();
    } else {
        DrawCupJumpHud(competitor);
    }
    glPopMatrix();

    glPushMatrix();
    if (jump.runStarted) {
        StepJump();
    } else {
        DrawWaitingJumper();
    }
    glPopMatrix();

    if (training) DrawGhost();
}

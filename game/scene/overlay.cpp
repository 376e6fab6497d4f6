// SPDX-License-Identifier: GPL-3.0-or-later
// The flat overlay over the jump scene: three wind gauges and the wind-station plate in the
// lower right, the status bar before the start and after the landing, and five flag plates
// after the landing; in the World Cup also the flag of the competitor who jumps. All of it
// as the picture shows the jump.
//
// Overlay units: a fixed view from (0, 0, 800) onto the plane z = 0 under the scene's
// perspective shows x from about -414 to 414 and y from about -331 to 331, the origin at the
// centre of the screen.
#include <GL/gl.h>
#include <GL/glu.h>

#include "game/assets/assets.h"
#include "game/hud/hud.h"
#include "game/scene/scene.h"

namespace {

// Every part of the overlay is 80 per cent opaque.
void SetOverlayColour() {
    glColor4f(1, 1, 1, 0.8f);
}

void SetModulate() {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void BeginOverlay() {
    glEnable(GL_CULL_FACE);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    glDisable(GL_LIGHTING);
    gluLookAt(0, 0, 800, 0, 0, 0, 0, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
}

struct GaugeTextures {
    GLuint tailwind;  // value above 0
    GLuint calm;      // exactly 0
    GLuint headwind;  // value below 0
};

// The picture follows the sign of the wind; a value that compares with nothing (NaN) keeps
// whatever is bound.
void DrawWindGauge(float wind, const GaugeTextures& textures, float bottom) {
    glPushMatrix();
    SetOverlayColour();
    SetModulate();
    if (wind > 0) {
        glBindTexture(GL_TEXTURE_2D, textures.tailwind);
    } else if (wind == 0) {
        glBindTexture(GL_TEXTURE_2D, textures.calm);
    } else if (wind < 0) {
        glBindTexture(GL_TEXTURE_2D, textures.headwind);
    }
    glTranslatef(160, bottom, 0);
    glScalef(90, 30, 90);
    DrawUnitQuadTrimmed();
    glPopMatrix();
}

void DrawWindGauges(const float (&wind)[3]) {
    DrawWindGauge(wind[0], {texWind1G, texWind1N, texWind1B}, -280.2f);
    DrawWindGauge(wind[1], {texWind2G, texWind2N, texWind2B}, -310);
    DrawWindGauge(wind[2], {texWind3G, texWind3N, texWind3B}, -340);
}

void DrawWindStation() {
    glPushMatrix();
    SetOverlayColour();
    SetModulate();
    glBindTexture(GL_TEXTURE_2D, texWindStat);
    glTranslatef(103, -302, 0);
    glScalef(60, 48, 1);
    DrawUnitQuad();
    glPopMatrix();
}

// Reaches just below the lower edge of the screen.
void DrawStatusBar() {
    glPushMatrix();
    SetOverlayColour();
    glBindTexture(GL_TEXTURE_2D, texStat);
    glTranslatef(-415, -334, 0);
    glScalef(580, 35, 70);
    DrawUnitQuad();
    glPopMatrix();
}

// Plate k holds one of the flags 4k..4k+3; any other value leaves the plate's own texture
// on its flag.
void DrawFlagPlate(int k) {
    glPushMatrix();
    SetOverlayColour();
    glBindTexture(GL_TEXTURE_2D, texWindStat);
    glTranslatef(-410.0f + 100.0f * static_cast<float>(k), -300, 0);
    glScalef(100, 20, 1);
    DrawUnitQuad();
    for (int flag = 4 * k; flag < 4 * k + 4; ++flag) {
        if (overlayFlags[k] == static_cast<float>(flag)) {
            glBindTexture(GL_TEXTURE_2D, texFlag[flag]);
        }
    }
    // 25 by 12, 15 in from the plate's left edge, 6 up, and 4 towards the viewer.
    glScalef(0.1f, 0.2f, 1);
    glTranslatef(1.5f, 1.5f, 4);
    glScalef(2.5f, 3, 1);
    DrawUnitQuad();
    glPopMatrix();
}

void DrawFlagPlates() {
    for (int k = 0; k < 5; ++k) DrawFlagPlate(k);
}

// On the ground past the first half-width value (6 m on the catalogue hill); a NaN in any
// of the three values makes this false.
bool JumperLiesPastTheKnoll(const JumpState& state) {
    return state.posY <= state.groundY && state.posZ > currentHill.landingHalfWidth[0];
}

bool StatusShown(const JumpState& state) {
    return state.readyToStart || JumperLiesPastTheKnoll(state);
}

constexpr int kFlagCount = 22;

}  // namespace

void DrawWindOverlay(const JumpScenePicture& picture) {
    BeginOverlay();
    DrawWindGauges(picture.wind);
    DrawWindStation();
    if (StatusShown(picture.scene) || GuidanceShown(picture)) DrawStatusBar();
    if (JumperLiesPastTheKnoll(picture.scene)) DrawFlagPlates();
}

// The competitor's nation. A competitor outside the roster, or a flag index without a flag
// texture (the roster file may say anything), shows no flag at all rather than reading
// past either table.
void DrawCompetitorFlag(const JumpScenePicture& picture) {
    if (!StatusShown(picture.scene) || !picture.competitorKnown) return;
    const int flag = picture.flagIndex;
    if (flag < 0 || flag >= kFlagCount) return;
    glPushMatrix();
    SetOverlayColour();
    SetModulate();
    glBindTexture(GL_TEXTURE_2D, texFlag[flag]);
    glTranslatef(-180, -324.2f, 0.4f);
    glScalef(20, 15, 0.2f);
    DrawUnitQuadTrimmed();
    glPopMatrix();
}

// Blending and culling stay on for the HUD and the jumper drawn next.
void EndWindOverlay() {
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The menu frame every menu-like screen starts from: a fixed camera looking at a panel, the
// title and a background picture that drifts slowly towards the viewer and back; and the
// buttons that come towards the viewer while the cursor is over them.
#include <GL/gl.h>
#include <GL/glu.h>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "platform/window.h"

float menuZoom = 0;
bool menuZoomReturning = false;
float buttonLift[6] = {};

namespace {

// The background turns back once it has come this close.
constexpr double kZoomTurn = 2.2;

// A lift rises to this height and no further (it may pass it by less than one step).
constexpr double kLiftTop = 0.4;
constexpr double kLiftStep = 0.05;

constexpr float kIdleButtonGrey = 0.9f;

constexpr float kPanelZ = 1.99f;
constexpr float kVeilZ = 1.8f;

// What the panel covers with opaque texels hides a layer behind it: one drawn after it with
// the depth test (behindDrawnPanel, set as the panel is drawn), or one drawn before it
// without, the panel then drawn at full alpha (beforeComingPanel, set by
// DrawVeiledBackdrop). The window boxes such a layer needs; none for the whole window.
std::vector<PixelBox> behindDrawnPanel;
std::vector<PixelBox> beforeComingPanel;

void PlacePanel() {
    glTranslatef(0.49f, -1.08f, kPanelZ);
    glScalef(2.9f, 2.2f, 0);
}

// The panel's quad is drawn facing the camera (so never culled) with a depth test that
// passes where nothing was drawn since the clear.
std::vector<PixelBox> OutsidePanel() {
    GLint cull = 0, front = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_FRONT_FACE, &front);
    if (glIsEnabled(GL_CULL_FACE) && (cull != GL_BACK || front != GL_CCW)) return {};
    glPushMatrix();
    PlacePanel();
    std::vector<PixelBox> boxes = BoxesOutsideOpaqueQuad(texMenu2);
    glPopMatrix();
    return boxes;
}

// The boxes a layer at depth z needs.
const std::vector<PixelBox>& LayerBoxes(float z) {
    static const std::vector<PixelBox> kWholeWindow;
    if (glIsEnabled(GL_DEPTH_TEST)) {
        GLint test = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &test);
        return z < kPanelZ && (test == GL_LESS || test == GL_LEQUAL) ? behindDrawnPanel
                                                                     : kWholeWindow;
    }
    return beforeComingPanel;
}

// Draws the unit quad with a picture under its own translation and scale.
void DrawQuadAt(GLuint texture, float x, float y, float z, float sx, float sy, float sz) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glScalef(sx, sy, sz);
    DrawMenuQuad(texture);
    glPopMatrix();
}

// The height of a button in its slot. A button that comes forward looks bigger and drifts
// away from the middle of the screen; these offsets keep it over its own slot.
float ButtonHeight(int slot, float lift) {
    switch (slot) {
        case 1:
            return 0.3f - lift / 6;
        case 2:
            return 0.1f - lift / 8;
        case 3:
            return -0.1f - lift / 20;
        case 4:
            return -0.3f;
        default:
            return lift / 20 - 0.5f;
    }
}

}  // namespace

void ResetMenuScreens() {
    introFade = 0;
    introPhase = 1;
    introLogoZ = -1.0f;
    introClearGrey = 1400;
    menuZoom = 0;
    menuZoomReturning = false;
    previewAngle = 0;
}

void BeginMenuFrame(GLint textureMode) {
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    PlatformPictureViewport(0, 0, windowWidth, windowHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const int height = windowHeight > 0 ? windowHeight : 1;
    gluPerspective(45, static_cast<GLdouble>(windowWidth) / height, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCullFace(GL_BACK);
    glClearColor(1, 1, 1, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
    gluLookAt(1.95, 0, 4.6, 1.95, 0, 0, 0, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    behindDrawnPanel.clear();
    beforeComingPanel.clear();
}

void DrawMenuPanel(float alpha) {
    glColor4f(1, 1, 1, alpha);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // Its opaque texels pass the alpha test at any alpha above 0 and write their depth.
    const bool hides = glIsEnabled(GL_DEPTH_TEST) && depthWrites && alpha > 0;
    behindDrawnPanel = hides ? OutsidePanel() : std::vector<PixelBox>{};
    glPushMatrix();
    PlacePanel();
    DrawMenuQuad(texMenu2);
    glPopMatrix();
}

void DrawMenuTitle() {
    glColor3f(1, 1, 1);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    DrawQuadAt(texTitle2, 0.5f, 0.3f, 2, 1, 0.5f, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void AdvanceMenuZoom(double step) {
    const double d = step * speedFactor;
    if (!menuZoomReturning) menuZoom = static_cast<float>(menuZoom + d);
    if (menuZoom >= kZoomTurn) menuZoomReturning = true;
    // Once below 0 the direction turns, and the next frame starts coming forward again.
    if (menuZoom < 0) {
        menuZoomReturning = false;
    } else if (menuZoomReturning) {
        menuZoom = static_cast<float>(menuZoom - d);
    }
}

void DrawMenuBackground(int entry, double step) {
    AdvanceMenuZoom(step);
    glColor3f(1, 1, 1);
    const GLuint texture = texMenuBG[menuBackgroundPick[entry]];
    const float z = menuZoom - 0.5f;
    DrawWithinBoxes(LayerBoxes(z), [texture, z] { DrawQuadAt(texture, -1.6f, -2.1f, z, 7, 4, 0); });
}

void DrawMenuVeil() {
    glColor4f(0, 0, 1, 0.5f);
    DrawWithinBoxes(LayerBoxes(kVeilZ), [] {
        glPushMatrix();
        glTranslatef(-1.6f, -2.1f, kVeilZ);
        glScalef(7, 4, 0);
        DrawPlainQuad();
        glPopMatrix();
    });
}

void DrawVeiledBackdrop(int entry, double step) {
    glDisable(GL_DEPTH_TEST);
    beforeComingPanel = OutsidePanel();
    DrawMenuBackground(entry, step);
    DrawMenuVeil();
    beforeComingPanel.clear();
    glEnable(GL_DEPTH_TEST);
    DrawMenuPanel(1);
}

void DrawMenuFrame(const MenuFrameLook& look) {
    BeginMenuFrame(look.textureMode);
    DrawMenuPanel(look.panelAlpha);
    if (look.title) DrawMenuTitle();
    DrawMenuBackground(look.backgroundEntry, look.driftStep);
}

float StepButtonLift(int slot, bool hovered) {
    float& lift = buttonLift[slot];
    const double step = kLiftStep * speedFactor;
    if (hovered) {
        glColor3f(1, 1, 1);
        if (lift < kLiftTop) lift = static_cast<float>(lift + step);
    } else {
        glColor3f(kIdleButtonGrey, kIdleButtonGrey, kIdleButtonGrey);
        if (lift > 0) lift = static_cast<float>(lift - step);
    }
    return lift;
}

void DrawMenuButton(int slot, GLuint texture, bool hovered) {
    const float lift = StepButtonLift(slot, hovered);
    DrawQuadAt(texture, 2.5f - lift / 3, ButtonHeight(slot, lift), 1.7f + lift, 1.07f, 0.2f, 1);
}

bool MenuBackButtonHovered() {
    return mouseX >= 680 && mouseY >= 630 && mouseY <= 685;
}

void DrawMenuBackButton() {
    const float lift = StepButtonLift(3, MenuBackButtonHovered());
    DrawQuadAt(texButtonPowrot, 2.5f - lift / 6, lift / 12 - 0.9f, 1.9f + lift / 2, 0.9f, 0.2f, 1);
}

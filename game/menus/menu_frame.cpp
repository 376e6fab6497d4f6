// SPDX-License-Identifier: GPL-3.0-or-later
// The menu frame every menu-like screen starts from: a fixed camera looking at a panel, the
// title and a background picture that drifts slowly towards the viewer and back; and the
// buttons that come towards the viewer while the cursor is over them.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "platform/window.h"

float menuZoom = 0;
bool menuZoomReturning = false;
float buttonLift[6] = {};
long menuVeilsFolded = 0;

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
bool panelHides = false;  // the panel drawn this frame wrote its depth where it is not clear

// Depths closer than this could be taken for one another by the depth test.
constexpr float kSafelyInFront = 0.01f;

// The background picture and the veil: the same quad at their own depths.
void PlaceBackground(float z) {
    glTranslatef(-1.6f, -2.1f, z);
    glScalef(7, 4, 0);
}

PlacedMenuQuad Panel() {
    return {texMenu2, 0.49f, -1.08f, kPanelZ, 2.9f, 2.2f};
}

// The panel's quad is drawn facing the camera (so never culled) with a depth test that
// passes where nothing was drawn since the clear; the quads behind it as BoxesOutsideOpaqueQuads
// takes them.
std::vector<PixelBox> OutsidePanel(const std::vector<PlacedMenuQuad>& behind = {}) {
    GLint cull = 0, front = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_FRONT_FACE, &front);
    if (glIsEnabled(GL_CULL_FACE) && (cull != GL_BACK || front != GL_CCW)) return {};
    return BoxesOutsideOpaqueQuads(Panel(), behind);
}

// A layer at depth z drawn now fails the depth test behind what the panel drew.
bool LayerBehindPanel(float z) {
    GLint test = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &test);
    return glIsEnabled(GL_DEPTH_TEST) && z < kPanelZ && (test == GL_LESS || test == GL_LEQUAL);
}

// The boxes a layer at depth z needs.
const std::vector<PixelBox>& LayerBoxes(float z) {
    static const std::vector<PixelBox> kWholeWindow;
    if (glIsEnabled(GL_DEPTH_TEST)) return LayerBehindPanel(z) ? behindDrawnPanel : kWholeWindow;
    return beforeComingPanel;
}

// llvmpipe, which draws no smoothed polygon edges and whose rounding the veil's fold is
// exact for.
bool FoldingRenderer() {
    static const bool llvmpipe = [] {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
    }();
    return llvmpipe;
}

// Quads drawn next in the present state write their texel's colour wherever the texel is
// opaque (polygon smoothing, which llvmpipe does not draw, would blend their edges), and the
// first to reach a pixel the panel leaves clear passes the depth test there: the frame's depth
// was cleared, and a layer drawn before them writes none or lies behind them all.
bool NextQuadsHide(const std::vector<PlacedMenuQuad>& quads, bool layerWritesDepth, float z) {
    if (quads.empty() || (glIsEnabled(GL_POLYGON_SMOOTH) && !FoldingRenderer())) return false;
    GLint test = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &test);
    if (test != GL_LESS && test != GL_LEQUAL) return false;
    if (layerWritesDepth && std::any_of(quads.begin(), quads.end(), [z](const PlacedMenuQuad& q) {
            return q.z < z + kSafelyInFront;
        })) {
        return false;
    }
    glColor4f(1, 1, 1, 1);  // as the quads are drawn: alpha 1
    return true;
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
    panelHides = false;
}

void DrawMenuPanel(float alpha) {
    glColor4f(1, 1, 1, alpha);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // Its opaque texels pass the alpha test at any alpha above 0 and write their depth.
    const bool hides = glIsEnabled(GL_DEPTH_TEST) && depthWrites && alpha > 0;
    behindDrawnPanel = hides ? OutsidePanel() : std::vector<PixelBox>{};
    panelHides = hides;
    DrawPlacedMenuQuad(Panel());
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

void DrawMenuBackground(int entry, double step, const std::vector<PlacedMenuQuad>& next) {
    AdvanceMenuZoom(step);
    const GLuint texture = texMenuBG[menuBackgroundPick[entry]];
    const float z = menuZoom - 0.5f;
    std::vector<PixelBox> hiddenByNext;
    if (panelHides && LayerBehindPanel(z) && NextQuadsHide(next, true, z))
        hiddenByNext = OutsidePanel(next);
    glColor3f(1, 1, 1);
    DrawWithinBoxes(hiddenByNext.empty() ? LayerBoxes(z) : hiddenByNext, [texture, z] {
        glPushMatrix();
        PlaceBackground(z);
        DrawMenuQuad(texture);
        glPopMatrix();
    });
}

namespace {

// Untextured corners: the veil takes the texel of whatever picture is bound at the last
// texture coordinate given, which after the background's quad is (0, 1).
void DrawVeilQuad() {
    glColor4f(0, 0, 1, 0.5f);
    glPushMatrix();
    PlaceBackground(kVeilZ);
    DrawPlainQuad();
    glPopMatrix();
}

// --- The veil folded into the background -------------------------------------------------
//
// Per channel the veil leaves round(p (255 - a) / 255) + k over a picture byte p, with a the
// veil's alpha byte and k its colour's share, both as the rasteriser rounds them. One pass
// gives the same bytes: the picture's twin (the same colours at every level, alpha 255 - a)
// decaled over the colour k / a leaves p (255 - a) / 255 + k, rounded once; with a = 128 no
// byte p puts that within 1/510 of a half, so it rounds as the two passes do. The veil still
// blends over the window rows the picture leaves uncovered.
//
// That is how llvmpipe rounds its blending and its decal, and it draws no smoothed polygon
// edges; the whole-frame comparisons against the plain drawing, smoothing on and off, show
// it. Only there, where fill is what a frame costs, is the veil folded.

struct FoldedVeil {
    GLuint picture = 0;
    GLuint twin = 0;  // none: the veil cannot fold into this picture
    GLfloat colour[3] = {};
};

std::vector<FoldedVeil> foldedVeils;
unsigned foldedVeilsFilled = 0;  // TexturesFilled when they were made

// The veil over one pixel cleared to the colour, under the scissor.
void VeilOverOnePixel(GLuint picture, const GLfloat (&colour)[4], const GLint (&at)[2],
                      GLubyte pixel[4]) {
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexCoord2f(0, 1);
    DrawVeilQuad();
    glReadPixels(at[0], at[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// The veil's alpha byte and colour shares, read back over black and over white at the
// viewport's centre, whose colour is put back after; false unless its alpha is the one byte
// the fold is exact for.
bool MeasureVeil(GLuint picture, GLfloat colour[3]) {
    GLfloat clear[4];
    GLint scissor[4], viewport[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLint at[2] = {viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2};
    GLubyte before[4], overBlack[4], overWhite[4];
    glReadPixels(at[0], at[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, before);
    const bool testingDepth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(at[0], at[1], 1, 1);
    VeilOverOnePixel(picture, {0, 0, 0, 1}, at, overBlack);
    VeilOverOnePixel(picture, {1, 1, 1, 1}, at, overWhite);
    glClearColor(before[0] / 255.0f, before[1] / 255.0f, before[2] / 255.0f, before[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (testingDepth) glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    constexpr int kAlpha = 128;
    for (int c = 0; c < 3; ++c) {
        if (overWhite[c] - overBlack[c] != 255 - kAlpha) return false;
        colour[c] = static_cast<GLfloat>(overBlack[c]) / kAlpha;
    }
    return true;
}

// The picture's bytes at every level, with every alpha 127.
GLuint MakeTwin(GLuint picture) {
    glBindTexture(GL_TEXTURE_2D, picture);
    GLint parameters[4];
    const GLenum names[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                             GL_TEXTURE_WRAP_T};
    for (int i = 0; i < 4; ++i) glGetTexParameteriv(GL_TEXTURE_2D, names[i], &parameters[i]);
    GLuint twin = 0;
    glGenTextures(1, &twin);
    for (GLint level = 0;; ++level) {
        GLint width = 0, height = 0;
        glBindTexture(GL_TEXTURE_2D, picture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width <= 0 || height <= 0) break;
        std::vector<GLubyte> bytes(static_cast<size_t>(width) * height * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 127;
        glBindTexture(GL_TEXTURE_2D, twin);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bytes.data());
        if (width == 1 && height == 1) break;
    }
    glBindTexture(GL_TEXTURE_2D, twin);
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, names[i], parameters[i]);
    return twin;
}

// A picture loaded again (or another under the same name) makes its twin anew.
const FoldedVeil& FoldedVeilFor(GLuint picture) {
    if (foldedVeilsFilled != TexturesFilled()) {
        for (const FoldedVeil& folded : foldedVeils) glDeleteTextures(1, &folded.twin);
        foldedVeils.clear();
        foldedVeilsFilled = TexturesFilled();
    }
    for (const FoldedVeil& folded : foldedVeils) {
        if (folded.picture == picture) return folded;
    }
    FoldedVeil folded;
    folded.picture = picture;
    if (MeasureVeil(picture, folded.colour)) folded.twin = MakeTwin(picture);
    foldedVeils.push_back(folded);
    return foldedVeils.back();
}

// A row's centre closer than this to an edge of the picture could fall either side.
constexpr double kRowMargin = 1.0 / 64;

// The window rows [low, high) the background at z covers: false unless its quad stands
// upright and square on the screen, its sides lie beyond the viewport's and no edge runs
// close to a row's centre.
bool RowsUnderBackground(float z, int& low, int& high) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glPushMatrix();
    PlaceBackground(z);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double x[4], y[4];
    for (int corner = 0; corner < 4; ++corner) {
        GLdouble depth = 0;
        const double u = corner == 1 || corner == 2, v = corner >= 2;
        if (!gluProject(u, v, 0, modelview, projection, viewport, &x[corner], &y[corner], &depth))
            return false;
    }
    if (x[0] != x[3] || x[1] != x[2] || y[0] != y[1] || y[2] != y[3]) return false;
    if (x[0] > viewport[0] - 1 || x[1] < viewport[0] + viewport[2] + 1) return false;
    const double bottom = std::max(y[0], viewport[1] - 1.0);
    const double top = std::min(y[2], viewport[1] + viewport[3] + 1.0);
    for (const double edge : {bottom, top}) {
        const double centre = std::floor(edge - 0.5) + 0.5;
        if (edge - centre < kRowMargin || centre + 1 - edge < kRowMargin) return false;
    }
    low = static_cast<int>(std::ceil(bottom - 0.5));
    high = static_cast<int>(std::ceil(top - 0.5));
    return low < high;
}

void DrawVeilBesideRows(GLuint picture, int low, int high) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int strips[2][2] = {{viewport[1], low}, {high, viewport[1] + viewport[3]}};
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexCoord2f(0, 1);
    const std::vector<PixelBox>& boxes = LayerBoxes(kVeilZ);
    for (const auto& strip : strips) {
        if (strip[0] >= strip[1]) continue;
        const PixelBox box{viewport[0], strip[0], viewport[0] + viewport[2], strip[1]};
        // The layer's boxes, each kept within the strip.
        DrawUnderScissorBoxes({box}, [&boxes] {
            if (boxes.empty()) {
                DrawVeilQuad();
            } else {
                DrawUnderScissorBoxes(boxes, DrawVeilQuad);
            }
        });
    }
}

// The background and the veil after it, in one pass where that is exact; false, with
// nothing drawn and the drift not moved, where it is not. With the depth test on, only the
// panel and the title, both in front of the veil, are drawn before them: in the rows the
// background covers the veil passes the test just where the background does. What is
// drawn after them lies in front of the veil too, so the depth the fold leaves there (the
// background's, not the veil's) changes no later test.
bool DrawVeiledBackgroundFolded(int entry, double step) {
    const GLuint picture = texMenuBG[menuBackgroundPick[entry]];
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    if (plainMenuDrawing || !FoldingRenderer() || mode != GL_MODULATE ||
        glIsEnabled(GL_SCISSOR_TEST) || !glIsEnabled(GL_BLEND) || !glIsEnabled(GL_ALPHA_TEST))
        return false;
    glColor3f(1, 1, 1);
    if (!MenuQuadOpaqueAtFullAlpha(picture)) return false;
    const FoldedVeil& folded = FoldedVeilFor(picture);
    if (!folded.twin) return false;
    const float zoomBefore = menuZoom;
    const bool returningBefore = menuZoomReturning;
    AdvanceMenuZoom(step);
    const float z = menuZoom - 0.5f;
    int low = 0, high = 0;
    if (!RowsUnderBackground(z, low, high)) {
        menuZoom = zoomBefore;
        menuZoomReturning = returningBefore;
        return false;
    }
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glColor4f(folded.colour[0], folded.colour[1], folded.colour[2], 1);
    glBindTexture(GL_TEXTURE_2D, folded.twin);
    DrawWithinBoxes(LayerBoxes(z), [z] {
        glPushMatrix();
        PlaceBackground(z);
        DrawUnitQuad();
        glPopMatrix();
    });
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    DrawVeilBesideRows(picture, low, high);
    glColor4f(0, 0, 1, 0.5f);  // as the veil leaves it
    ++menuVeilsFolded;
    return true;
}

// The background and the veil after it, folded where that is exact.
void DrawBackgroundUnderVeil(int entry, double step) {
    if (DrawVeiledBackgroundFolded(entry, step)) return;
    DrawMenuBackground(entry, step);
    DrawMenuVeil();
}

}  // namespace

void DrawMenuVeil() {
    DrawWithinBoxes(LayerBoxes(kVeilZ), DrawVeilQuad);
}

void DrawVeiledBackdrop(int entry, double step, const std::vector<PlacedMenuQuad>& next) {
    const bool nextHide = NextQuadsHide(next, false, 0);
    glDisable(GL_DEPTH_TEST);
    beforeComingPanel = OutsidePanel(nextHide ? next : std::vector<PlacedMenuQuad>{});
    DrawBackgroundUnderVeil(entry, step);
    beforeComingPanel.clear();
    glEnable(GL_DEPTH_TEST);
    DrawMenuPanel(1);
}

void DrawMenuFrame(const MenuFrameLook& look, const std::vector<PlacedMenuQuad>& next) {
    BeginMenuFrame(look.textureMode);
    DrawMenuPanel(look.panelAlpha);
    if (look.title) DrawMenuTitle();
    DrawMenuBackground(look.backgroundEntry, look.driftStep, next);
}

void DrawVeiledMenuFrame(const MenuFrameLook& look) {
    BeginMenuFrame(look.textureMode);
    DrawMenuPanel(look.panelAlpha);
    if (look.title) DrawMenuTitle();
    DrawBackgroundUnderVeil(look.backgroundEntry, look.driftStep);
}

void SetMenuButtonColour(bool hovered) {
    if (hovered) {
        glColor3f(1, 1, 1);
    } else {
        glColor3f(kIdleButtonGrey, kIdleButtonGrey, kIdleButtonGrey);
    }
}

float StepButtonLift(int slot, bool hovered) {
    float& lift = buttonLift[slot];
    const double step = kLiftStep * speedFactor;
    SetMenuButtonColour(hovered);
    if (hovered) {
        if (lift < kLiftTop) lift = static_cast<float>(lift + step);
    } else {
        if (lift > 0) lift = static_cast<float>(lift - step);
    }
    return lift;
}

PlacedMenuQuad MenuButtonQuad(int slot, GLuint texture, float lift) {
    return {texture, 2.5f - lift / 3, ButtonHeight(slot, lift), 1.7f + lift, 1.07f, 0.2f};
}

void DrawMenuButton(int slot, GLuint texture, bool hovered) {
    DrawPlacedMenuQuad(MenuButtonQuad(slot, texture, StepButtonLift(slot, hovered)));
}

bool MenuBackButtonHovered() {
    return mouseX >= 680 && mouseY >= 630 && mouseY <= 685;
}

void DrawMenuBackButton() {
    const float lift = StepButtonLift(3, MenuBackButtonHovered());
    DrawQuadAt(texButtonPowrot, 2.5f - lift / 6, lift / 12 - 0.9f, 1.9f + lift / 2, 0.9f, 0.2f, 1);
}

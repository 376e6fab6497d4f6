// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' textured quads drawn for what they show: a picture without one clear texel
// drawn without blending where blending gives the same bytes, and a picture that is mostly
// cut away by the alpha test drawn only over the parts of the screen its visible texels
// reach. Every pixel stays what the plain drawing gives.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "game/assets/assets.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"

bool plainMenuDrawing = false;
long menuPixelsCut = 0;

namespace {

// The screen is judged in tiles this many pixels square.
constexpr int kTile = 16;

// A quad smaller than this on the screen is drawn whole: the judging would cost more.
constexpr double kSmallestCut = 4 * kTile;

using Matrix = std::array<double, 16>;

Matrix ReadMatrix(GLenum which) {
    GLdouble m[16];
    glGetDoublev(which, m);
    Matrix out{};
    std::copy_n(m, 16, out.begin());
    return out;
}

bool Identity(const Matrix& m) {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != (i % 5 == 0 ? 1.0 : 0.0)) return false;
    }
    return true;
}

std::array<double, 4> Transform(const Matrix& m, const std::array<double, 4>& v) {
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) out[row] += m[col * 4 + row] * v[col];
    }
    return out;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) out[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
        }
    }
    return out;
}

GLint IntegerState(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// What the fragment's alpha is made of: the texture's alone (replace) or times the colour's
// (modulate); other modes may keep alpha where the texel has none.
bool AlphaFollowsTexel() {
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode == GL_REPLACE || mode == GL_MODULATE;
}

// Texture coordinates are the quad's own: no generation, no texture matrix.
bool PlainTextureCoordinates() {
    if (!glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_TEXTURE_GEN_S) ||
        glIsEnabled(GL_TEXTURE_GEN_T)) {
        return false;
    }
    return Identity(ReadMatrix(GL_TEXTURE_MATRIX));
}

}  // namespace

namespace {

// A fragment drawn now, unlit, with the texture coordinates it was given, has its texel's
// alpha (but where polygon smoothing lowers it at the edges), and one of alpha 1 is written
// as it is.
bool TexelAlphaKept() {
    if (!AlphaFollowsTexel() || !PlainTextureCoordinates()) return false;
    if (glIsEnabled(GL_LIGHTING)) return false;
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    if (mode == GL_MODULATE) {
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        if (colour[3] != 1.0f) return false;
    }
    if (glIsEnabled(GL_BLEND) && (IntegerState(GL_BLEND_SRC) != GL_SRC_ALPHA ||
                                  IntegerState(GL_BLEND_DST) != GL_ONE_MINUS_SRC_ALPHA)) {
        return false;
    }
    if (glIsEnabled(GL_ALPHA_TEST)) {
        GLfloat reference = 0;
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        const GLint test = IntegerState(GL_ALPHA_TEST_FUNC);
        const bool passes = test == GL_ALWAYS || test == GL_GEQUAL ||
                            ((test == GL_GREATER || test == GL_NOTEQUAL) && reference < 1);
        if (!passes) return false;
    }
    return true;
}

}  // namespace

// An opaque picture in white at full alpha, unlit, whose texture coordinates are its own:
// every fragment's alpha is 1, but where polygon smoothing lowers it at the edges.
bool MenuQuadOpaqueAtFullAlpha(GLuint texture) {
    return TextureOpaque(texture) && TexelAlphaKept();
}

namespace {

// Blending src alpha / one minus src alpha with alpha exactly 1 writes the fragment as it
// is, and an alpha test for above 0 (or less than 1) passes it: so an opaque picture at
// full alpha, unsmoothed (smoothing would lower the alpha at its edges), needs neither.
bool BlendingChangesNothing(GLuint texture) {
    return MenuQuadOpaqueAtFullAlpha(texture) && !glIsEnabled(GL_POLYGON_SMOOTH);
}

void DrawUnblended() {
    const bool blending = glIsEnabled(GL_BLEND), testing = glIsEnabled(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    DrawUnitQuad();
    if (blending) glEnable(GL_BLEND);
    if (testing) glEnable(GL_ALPHA_TEST);
}

// A fragment of alpha 0 is cut away only by a test for alpha above 0 (or above more).
bool ClearTexelsCutAway() {
    if (!glIsEnabled(GL_ALPHA_TEST) || IntegerState(GL_ALPHA_TEST_FUNC) != GL_GREATER) {
        return false;
    }
    GLfloat reference = -1;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    return reference >= 0 && AlphaFollowsTexel() && PlainTextureCoordinates();
}

// The unit quad as it lands on the window: where texture coordinate 0 and 1 fall along each
// axis, for a quad facing the camera square on (so the coordinates run evenly across it).
struct QuadOnScreen {
    double x0, x1, y0, y1;  // window pixels of s = 0, s = 1, t = 0, t = 1
};

// Where the quad lands, whatever its size; false unless it faces the camera square on.
bool ProjectQuad(QuadOnScreen& place) {
    const Matrix m = Multiply(ReadMatrix(GL_PROJECTION_MATRIX), ReadMatrix(GL_MODELVIEW_MATRIX));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<std::array<double, 2>, 4> corner{};
    const double w0 = Transform(m, {0, 0, 0, 1})[3];
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const auto c = Transform(m, {corners[i][0], corners[i][1], 0, 1});
        // The same depth at every corner, in front of the camera: nothing foreshortens.
        if (c[3] <= 0 || std::abs(c[3] - w0) > 1e-9 * std::abs(w0)) return false;
        corner[i] = {viewport[0] + (c[0] / c[3] + 1) * viewport[2] / 2,
                     viewport[1] + (c[1] / c[3] + 1) * viewport[3] / 2};
    }
    constexpr double kSquare = 1e-6;
    if (std::abs(corner[0][0] - corner[3][0]) > kSquare ||
        std::abs(corner[1][0] - corner[2][0]) > kSquare ||
        std::abs(corner[0][1] - corner[1][1]) > kSquare ||
        std::abs(corner[3][1] - corner[2][1]) > kSquare) {
        return false;
    }
    place = {corner[0][0], corner[1][0], corner[0][1], corner[3][1]};
    return true;
}

// Whether the quad landing there is big enough to be judged tile by tile.
bool BigEnoughToJudge(const QuadOnScreen& place) {
    return std::abs(place.x1 - place.x0) >= kSmallestCut &&
           std::abs(place.y1 - place.y0) >= kSmallestCut;
}

// Where the quad lands, if it is big enough to be judged tile by tile.
bool PlaceQuad(QuadOnScreen& place) {
    return ProjectQuad(place) && BigEnoughToJudge(place);
}

void ApplyPlacement(const PlacedMenuQuad& quad) {
    glTranslatef(quad.x, quad.y, quad.z);
    glScalef(quad.sx, quad.sy, 0);
}

bool ProjectPlacedQuad(const PlacedMenuQuad& quad, QuadOnScreen& place) {
    glPushMatrix();
    ApplyPlacement(quad);
    const bool placed = ProjectQuad(place);
    glPopMatrix();
    return placed;
}

// The window pixels the quad can reach: its box within the viewport and any scissor set.
PixelBox ReachedPixels(const QuadOnScreen& q) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelBox box{static_cast<int>(std::floor(std::min(q.x0, q.x1))) - 1,
                 static_cast<int>(std::floor(std::min(q.y0, q.y1))) - 1,
                 static_cast<int>(std::ceil(std::max(q.x0, q.x1))) + 1,
                 static_cast<int>(std::ceil(std::max(q.y0, q.y1))) + 1};
    auto limit = [&box](const GLint r[4]) {
        box.left = std::max(box.left, r[0]);
        box.bottom = std::max(box.bottom, r[1]);
        box.right = std::min(box.right, r[0] + r[2]);
        box.top = std::min(box.top, r[1] + r[3]);
    };
    limit(viewport);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint scissor[4];
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        limit(scissor);
    }
    return box;
}

// The mipmap levels a filter may read for the quad: up to the nearest to its texels per
// pixel, and one more for a driver that rounds elsewhere.
int LevelsRead(GLuint texture, const QuadOnScreen& q) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    const double perPixel = std::max(width / std::abs(q.x1 - q.x0), height / std::abs(q.y1 - q.y0));
    return static_cast<int>(std::floor(std::log2(std::max(perPixel, 1.0)) + 0.5)) + 2;
}

// Runs of tiles along one row of tiles that show a texel, as pixel columns.
using Runs = std::vector<std::pair<int, int>>;

Runs ShownRuns(GLuint texture, const QuadOnScreen& q, const PixelBox& box, int bottom, int top,
               int levels) {
    // Each tile widened by a pixel, for the sample points' rounding.
    const double t0 = (bottom - 1 - q.y0) / (q.y1 - q.y0), t1 = (top + 1 - q.y0) / (q.y1 - q.y0);
    Runs runs;
    for (int left = box.left; left < box.right; left += kTile) {
        const int right = std::min(left + kTile, box.right);
        const double s0 = (left - 1 - q.x0) / (q.x1 - q.x0);
        const double s1 = (right + 1 - q.x0) / (q.x1 - q.x0);
        if (TextureClearOver(texture, s0, t0, s1, t1, levels)) continue;
        if (!runs.empty() && runs.back().second == left) {
            runs.back().second = right;
        } else {
            runs.emplace_back(left, right);
        }
    }
    return runs;
}

// The scissor boxes over the tiles that show a texel, rows of tiles with the same runs
// taken together; the boxes never overlap.
std::vector<PixelBox> ShownBoxes(GLuint texture, const QuadOnScreen& q, const PixelBox& box) {
    const int levels = LevelsRead(texture, q);
    std::vector<PixelBox> boxes;
    auto add = [&boxes](const Runs& runs, int bottom, int top) {
        for (const auto& [left, right] : runs) boxes.push_back({left, bottom, right, top});
    };
    Runs band;
    int bandBottom = box.bottom;
    for (int bottom = box.bottom; bottom < box.top; bottom += kTile) {
        const int top = std::min(bottom + kTile, box.top);
        Runs runs = ShownRuns(texture, q, box, bottom, top, levels);
        if (runs != band) {
            add(band, bandBottom, bottom);
            band = std::move(runs);
            bandBottom = bottom;
        }
    }
    add(band, bandBottom, box.top);
    return boxes;
}

// A quad drawn behind another, where it lands.
struct QuadBehind {
    GLuint texture;
    QuadOnScreen place;
    int levels;  // the mipmap levels its filter may read
};

// The menus draw the same few quads in the same places frame after frame: their boxes are
// kept while the textures stay as they were.
struct KeptBoxes {
    bool cover;  // boxes outside the opaque cover, else over the shown tiles
    GLuint texture;
    QuadOnScreen place;
    PixelBox reach;
    std::vector<QuadBehind> behind;  // covering where the quad is clear
    std::vector<PixelBox> boxes;
};
constexpr size_t kBoxesKept = 32;
std::vector<KeptBoxes> keptBoxes;
size_t nextKept = 0;
unsigned keptForTextures = 0;

bool SameQuad(const QuadOnScreen& a, const QuadOnScreen& b) {
    return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
}

bool SameBehind(const std::vector<QuadBehind>& a, const std::vector<QuadBehind>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const QuadBehind& x, const QuadBehind& y) {
            return x.texture == y.texture && SameQuad(x.place, y.place) && x.levels == y.levels;
        });
}

bool SamePlace(const KeptBoxes& kept, bool cover, GLuint texture, const QuadOnScreen& q,
               const PixelBox& b, const std::vector<QuadBehind>& behind) {
    return kept.cover == cover && kept.texture == texture && SameQuad(kept.place, q) &&
           kept.reach.left == b.left && kept.reach.bottom == b.bottom &&
           kept.reach.right == b.right && kept.reach.top == b.top &&
           SameBehind(kept.behind, behind);
}

using MakeBoxes = std::vector<PixelBox> (*)(GLuint, const QuadOnScreen&, const PixelBox&,
                                            const std::vector<QuadBehind>&);

const std::vector<PixelBox>& BoxesFor(bool cover, GLuint texture, const QuadOnScreen& q,
                                      const PixelBox& box, const std::vector<QuadBehind>& behind,
                                      MakeBoxes make) {
    if (keptForTextures != TexturesFilled()) {
        keptBoxes.clear();
        nextKept = 0;
        keptForTextures = TexturesFilled();
    }
    for (const KeptBoxes& kept : keptBoxes) {
        if (SamePlace(kept, cover, texture, q, box, behind)) return kept.boxes;
    }
    KeptBoxes made{cover, texture, q, box, behind, make(texture, q, box, behind)};
    if (keptBoxes.size() < kBoxesKept) {
        keptBoxes.push_back(std::move(made));
        return keptBoxes.back().boxes;
    }
    KeptBoxes& slot = keptBoxes[nextKept];
    nextKept = (nextKept + 1) % kBoxesKept;
    slot = std::move(made);
    return slot.boxes;
}

long PixelsIn(const std::vector<PixelBox>& boxes) {
    long pixels = 0;
    for (const PixelBox& b : boxes)
        pixels += static_cast<long>(b.right - b.left) * (b.top - b.bottom);
    return pixels;
}

// Draws the quad under each box; each pixel gets the one fragment it got.
void DrawOverShownTiles(GLuint texture, const QuadOnScreen& q, const PixelBox& box) {
    const std::vector<PixelBox>& boxes =
        BoxesFor(false, texture, q, box, {},
                 [](GLuint t, const QuadOnScreen& p, const PixelBox& b,
                    const std::vector<QuadBehind>&) { return ShownBoxes(t, p, b); });
    DrawUnderScissorBoxes(boxes, DrawUnitQuad);
    menuPixelsCut += PixelsIn({box}) - PixelsIn(boxes);
}

// The tile widened by a pixel on every side, for the sample points' rounding and the filter's
// reach: whether it lies wholly inside the quad, and where in its texture coordinates.
struct TileInQuad {
    bool inside, beside;
    double s0, t0, s1, t1;
};

TileInQuad PlaceTile(const QuadOnScreen& q, int left, int bottom, int right, int top) {
    const double xLow = std::min(q.x0, q.x1), xHigh = std::max(q.x0, q.x1);
    const double yLow = std::min(q.y0, q.y1), yHigh = std::max(q.y0, q.y1);
    TileInQuad tile{};
    tile.inside = left - 1 >= xLow && right + 1 <= xHigh && bottom - 1 >= yLow && top + 1 <= yHigh;
    tile.beside = right + 1 <= xLow || left - 1 >= xHigh || top + 1 <= yLow || bottom - 1 >= yHigh;
    tile.s0 = (left - 1 - q.x0) / (q.x1 - q.x0);
    tile.s1 = (right + 1 - q.x0) / (q.x1 - q.x0);
    tile.t0 = (bottom - 1 - q.y0) / (q.y1 - q.y0);
    tile.t1 = (top + 1 - q.y0) / (q.y1 - q.y0);
    return tile;
}

// The quad covers the tile (of the window, counted from the viewport's corner) whole with
// texels of alpha 255.
bool CoveredTile(GLuint texture, const QuadOnScreen& q, int left, int bottom, int right, int top,
                 int levels) {
    const TileInQuad tile = PlaceTile(q, left, bottom, right, top);
    return tile.inside && TextureOpaqueOver(texture, tile.s0, tile.t0, tile.s1, tile.t1, levels);
}

// No fragment of the quad survives the alpha test in the tile: it lies beside the quad, or
// every texel read there is clear.
bool ClearTile(GLuint texture, const QuadOnScreen& q, int left, int bottom, int right, int top,
               int levels) {
    const TileInQuad tile = PlaceTile(q, left, bottom, right, top);
    if (tile.beside) return true;
    return tile.inside && TextureClearOver(texture, tile.s0, tile.t0, tile.s1, tile.t1, levels);
}

// Sample points closer than this to a quad's edge are not counted as inside it: the
// rasteriser snaps the corners to a finer grid than this.
constexpr double kEdgeMargin = 1.0 / 8;

// Every pixel centre of the tile gets a fragment of alpha 1 from one of the quads behind, and
// none of them can leave a see-through one there. A quad across the tile's columns whose every
// texel read for its part of the tile is opaque is a span of rows; the spans, narrowed by the
// margin, must leave no row of the tile out. Any other quad of a picture that is not opaque
// throughout, reaching the tile, spoils it.
bool TileUnderQuadsBehind(const std::vector<QuadBehind>& behind, int left, int bottom, int right,
                          int top) {
    std::vector<std::pair<double, double>> spans;
    for (const QuadBehind& quad : behind) {
        const QuadOnScreen& q = quad.place;
        const double xLow = std::min(q.x0, q.x1), xHigh = std::max(q.x0, q.x1);
        const double yLow = std::min(q.y0, q.y1), yHigh = std::max(q.y0, q.y1);
        if (xHigh < left - 1 || xLow > right + 1 || yHigh < bottom - 1 || yLow > top + 1) continue;
        const bool opaquePicture = TextureOpaque(quad.texture);
        if (xLow + kEdgeMargin <= left + 0.5 && xHigh - kEdgeMargin >= right - 0.5) {
            const double s0 = (left - 1 - q.x0) / (q.x1 - q.x0);
            const double s1 = (right + 1 - q.x0) / (q.x1 - q.x0);
            const double t0 = (std::max(yLow, bottom - 1.0) - q.y0) / (q.y1 - q.y0);
            const double t1 = (std::min(yHigh, top + 1.0) - q.y0) / (q.y1 - q.y0);
            if (opaquePicture ||
                TextureOpaqueOver(quad.texture, std::min(s0, s1), std::min(t0, t1),
                                  std::max(s0, s1), std::max(t0, t1), quad.levels)) {
                spans.emplace_back(yLow + kEdgeMargin, yHigh - kEdgeMargin);
                continue;
            }
        }
        if (!opaquePicture) return false;
    }
    std::sort(spans.begin(), spans.end());
    double reached = bottom + 0.5;  // the lowest row centre not yet known to be covered
    for (const auto& [low, high] : spans) {
        if (low > reached) break;
        reached = std::max(reached, std::floor(high - 0.5) + 1.5);
        if (reached > top - 0.5) return true;
    }
    return false;
}

}  // namespace

namespace {

// The viewport (as box) less the covered tiles, as pixel boxes; one empty box where every
// tile is covered, none where none is.
std::vector<PixelBox> BoxesLessTiles(const PixelBox& view,
                                     const std::function<bool(int, int, int, int)>& covered) {
    std::vector<PixelBox> boxes;
    Runs band;
    int bandBottom = view.bottom;
    bool anyCovered = false;
    auto add = [&boxes](const Runs& runs, int bottom, int top) {
        for (const auto& [l, r] : runs) boxes.push_back({l, bottom, r, top});
    };
    for (int bottom = view.bottom; bottom < view.top; bottom += kTile) {
        const int rowTop = std::min(bottom + kTile, view.top);
        Runs runs;
        for (int left = view.left; left < view.right; left += kTile) {
            const int tileRight = std::min(left + kTile, view.right);
            if (covered(left, bottom, tileRight, rowTop)) {
                anyCovered = true;
                continue;
            }
            if (!runs.empty() && runs.back().second == left) {
                runs.back().second = tileRight;
            } else {
                runs.emplace_back(left, tileRight);
            }
        }
        if (runs != band) {
            add(band, bandBottom, bottom);
            band = std::move(runs);
            bandBottom = bottom;
        }
    }
    add(band, bandBottom, view.top);
    if (!anyCovered) return {};
    if (boxes.empty()) boxes.push_back({view.left, view.bottom, view.left, view.bottom});
    return boxes;
}

// The tiles the quad covers with opaque texels, and those it leaves clear where the quads
// behind cover every pixel.
std::vector<PixelBox> UncoveredBoxes(GLuint texture, const QuadOnScreen& q, const PixelBox& view,
                                     const std::vector<QuadBehind>& behind) {
    const int levels = LevelsRead(texture, q);
    return BoxesLessTiles(view, [&](int left, int bottom, int right, int top) {
        if (CoveredTile(texture, q, left, bottom, right, top, levels)) return true;
        return !behind.empty() && TileUnderQuadsBehind(behind, left, bottom, right, top) &&
               ClearTile(texture, q, left, bottom, right, top, levels);
    });
}

PixelBox ViewportBox() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
}

}  // namespace

void DrawPlacedMenuQuad(const PlacedMenuQuad& quad) {
    glPushMatrix();
    ApplyPlacement(quad);
    DrawMenuQuad(quad.texture);
    glPopMatrix();
}

std::vector<PixelBox> BoxesOutsideOpaqueQuads(const PlacedMenuQuad& front,
                                              const std::vector<PlacedMenuQuad>& behind) {
    QuadOnScreen q{};
    if (plainMenuDrawing || glIsEnabled(GL_SCISSOR_TEST)) return {};
    // Mirrored, the quad would face away.
    if (!ProjectPlacedQuad(front, q) || !BigEnoughToJudge(q) || q.x1 < q.x0 || q.y1 < q.y0) {
        return {};
    }
    // Behind a quad the alpha test cuts away where it is clear, each placed square on and
    // drawn in the present state. One placed otherwise may leave anything anywhere.
    std::vector<QuadBehind> under;
    const GLint bound = IntegerState(GL_TEXTURE_BINDING_2D);
    if (ClearTexelsCutAway() && TexelAlphaKept()) {
        for (const PlacedMenuQuad& quad : behind) {
            QuadBehind placedBehind{quad.texture, {}, 0};
            if (!ProjectPlacedQuad(quad, placedBehind.place)) {
                under.clear();
                break;
            }
            placedBehind.levels = LevelsRead(quad.texture, placedBehind.place);
            under.push_back(placedBehind);
        }
    }
    const std::vector<PixelBox>& boxes =
        BoxesFor(true, front.texture, q, ViewportBox(), under, UncoveredBoxes);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return boxes;
}

void DrawWithinBoxes(const std::vector<PixelBox>& boxes, const std::function<void()>& draw) {
    if (boxes.empty()) {
        draw();
        return;
    }
    DrawUnderScissorBoxes(boxes, draw);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    menuPixelsCut += static_cast<long>(viewport[2]) * viewport[3] - PixelsIn(boxes);
}

void DrawMenuQuad(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    if (plainMenuDrawing) {
        DrawUnitQuad();
        return;
    }
    if (BlendingChangesNothing(texture)) {
        DrawUnblended();
        return;
    }
    // An opaque picture shows in every tile it reaches (drawn blended where polygon smoothing
    // is on).
    QuadOnScreen place{};
    if (TextureOpaque(texture) || !ClearTexelsCutAway() || !PlaceQuad(place)) {
        DrawUnitQuad();
        return;
    }
    const PixelBox box = ReachedPixels(place);
    if (box.left < box.right && box.bottom < box.top) DrawOverShownTiles(texture, place, box);
    glBindTexture(GL_TEXTURE_2D, texture);
}

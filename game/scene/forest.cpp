// SPDX-License-Identifier: GPL-3.0-or-later
// The forest on the terrain: 300 pairs of layered trees, each tree five rings of four slanted
// branch cards, cut out of their black background by the alpha test. The scene draws it at
// the highest detail, lit, under a translation by (-575, 0, 1530) and a scale of (1, 5.7, 1).
//
// The forest never changes, and 12 000 cards each under their own matrix cost the software
// renderer one draw apiece. So the cards are placed once on the CPU, exactly as the matrix
// stack would place them (vertices by the placement, normals by its inverse transpose, as
// the lighting sees them), and compiled into one display list that draws them all in one
// batch with the state each card would have set.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "game/assets/assets.h"
#include "game/scene/scene.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 32;

// Where a part stands relative to the forest frame: x' = linear x + offset for positions,
// n' = normals n for normals (the inverse transpose of linear). Passed by value, so each
// placement lasts exactly as long as a push and pop around it would.
struct Frame {
    float linear[3][3];
    float offset[3];
    float normals[3][3];
};

constexpr Frame kForestFrame = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Frame Translated(Frame f, float x, float y, float z) {
    const float t[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) f.offset[row] += f.linear[row][k] * t[k];
    }
    return f;
}

Frame Scaled(Frame f, float x, float y, float z) {
    const float s[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) {
            f.linear[row][k] *= s[k];
            f.normals[row][k] /= s[k];
        }
    }
    return f;
}

Frame Scaled(Frame f, float s) {
    return Scaled(f, s, s, s);
}

// A turn about the y axis, as glRotatef(degrees, 0, 1, 0) makes it. A rotation is its own
// inverse transpose, so normals turn alike.
Frame TurnedAboutY(Frame f, float degrees) {
    const float radians = degrees * static_cast<float>(std::numbers::pi / 180.0);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float turn[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    for (float(*m)[3] : {f.linear, f.normals}) {
        float product[3][3] = {};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                for (int k = 0; k < 3; ++k) product[row][col] += m[row][k] * turn[k][col];
            }
        }
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) m[row][col] = product[row][col];
        }
    }
    return f;
}

struct CardVertex {
    float position[3];
    float normal[3];
    float s, t;
};

struct Card {
    CardVertex corners[4];
};

// Every card of the forest in forest coordinates, in drawing order.
std::vector<Card> forestCards;

CardVertex PlaceVertex(const Frame& f, float x, float y, float z, float s, float t) {
    const float p[3] = {x, y, z};
    CardVertex v{};
    for (int row = 0; row < 3; ++row) {
        v.position[row] = f.offset[row];
        for (int k = 0; k < 3; ++k) v.position[row] += f.linear[row][k] * p[k];
        v.normal[row] = f.normals[row][1];  // the card's normal is (0, 1, 0)
    }
    v.s = s;
    v.t = t;
    return v;
}

// A slanted card rising outward and backward, with normal (0, 1, 0).
void DrawBranchCard(const Frame& frame, float x, float y, float z, float s, float t) {
    const Frame f = Translated(frame, x, y, z);
    forestCards.push_back({{PlaceVertex(f, 0, 0.5f, 0, 0, 0), PlaceVertex(f, 1, 1, 0, s, 0),
                            PlaceVertex(f, 1, 3, -1, s, t), PlaceVertex(f, 0, 1, -1, 0, t)}});
}

void DrawBranch(const Frame& frame) {
    DrawBranchCard(frame, 0, 0, 0, 0.96f, 0.96f);
}

// Four branches around a 2 by 2 square, each facing outward.
void DrawBranchRing(const Frame& f) {
    DrawBranch(f);
    DrawBranch(TurnedAboutY(Translated(f, 0, 0, -2), -90));
    DrawBranch(TurnedAboutY(Translated(f, 2, 0, 0), 90));
    DrawBranch(TurnedAboutY(Translated(f, 2, 0, -2), 180));
}

// Five rings, the lower ones larger.
void DrawTree(const Frame& f) {
    DrawBranchRing(f);
    DrawBranchRing(TurnedAboutY(Scaled(Translated(f, 1, -2, 1), 1.5f), 45));
    DrawBranchRing(Scaled(Translated(f, -1, -4, 1), 2));
    DrawBranchRing(TurnedAboutY(Scaled(Translated(f, 1, -6.5f, 3), 2.8f, 2.5f, 2.8f), 45));
    DrawBranchRing(Scaled(Translated(f, -2.5f, -9, 2.5f), 3.5f, 3, 3.5f));
}

// A tree and a larger one below and behind it.
void DrawTreePair(const Frame& f) {
    DrawTree(f);
    DrawTree(Scaled(Translated(f, -1.5f, -7, 1.5f), 2.5f));
}

// Rows kept clear of trees, and column 3, where the hill stands.
bool ClearingRow(int j) {
    return j == 2 || j == 4 || j == 8 || j == 12 || j == 18 || j == 22;
}

bool ClearingColumn(int i) {
    return i == 3 || i == 6 || i == 10;
}

// 25 rows of 12 tree pairs, 20 m under their grid vertex and squashed to a fifth of their
// height against the frame's 5.7-fold stretch.
void PlantTreePair(int i, int j) {
    const float* v = terrainGrid[kRows * i + j];
    DrawTreePair(Scaled(Translated(kForestFrame, v[0], v[1] - 27.5f, v[2]), 1, 0.2f, 1));
}

// The pairs left out where the shown hill stands, by grid vertex (kRows i + j).
std::vector<bool> pairCleared(kColumns* kRows, false);

void PlantForest() {
    forestCards.clear();
    for (int j = 1; j < kRows; ++j) {
        if (ClearingRow(j)) continue;
        for (int i = 1; i < kColumns; ++i) {
            if (ClearingColumn(i) || pairCleared[kRows * i + j]) continue;
            PlantTreePair(i, j);
        }
    }
}

// --- The forest around the hill ------------------------------------------------------------
//
// The planting leaves grid column 3 free for the built-in hill. A hill with another profile or
// placement may reach into a planted column; its pairs there are left out wherever their
// cards would come within kHillClearance of the in-run, the landing hill with its embankments
// or the outrun. Only x and z matter: the footprint of a pair does not depend on the height of
// its grid vertex.

constexpr float kHillClearance = 5;
constexpr float kEmbankment = 20;     // how far the embankments reach out beside the landing hill
constexpr float kInrunHalfWidth = 2;  // the track's walls and the pillars

struct Footprint {
    float x0, x1, z0, z1;
};

bool Overlap(const Footprint& a, const Footprint& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// The hill in forest coordinates, as boxes grown by the clearance.
std::vector<Footprint> HillFootprint(const HillProfile& hill, float shiftX, float shiftZ) {
    const float toX = 575 - shiftX, toZ = -1530 - shiftZ;
    const float c = kHillClearance;
    std::vector<Footprint> boxes;
    const float inrunWidth = kInrunHalfWidth + c;
    boxes.push_back(
        {toX - inrunWidth, toX + inrunWidth, toZ + hill.inrunZ[0] - c, toZ + hill.inrunZ[11] + c});
    for (int j = 0; j < 11; ++j) {
        const float w =
            std::max(hill.landingHalfWidth[j], hill.landingHalfWidth[j + 1]) + kEmbankment + c;
        boxes.push_back(
            {toX - w, toX + w, toZ + hill.landingZ[j] - c, toZ + hill.landingZ[j + 1] + c});
    }
    return boxes;
}

// Where a pair's cards lie across the ground, in forest coordinates.
Footprint PairFootprint(int i, int j) {
    forestCards.clear();
    PlantTreePair(i, j);
    Footprint f{forestCards[0].corners[0].position[0], forestCards[0].corners[0].position[0],
                forestCards[0].corners[0].position[2], forestCards[0].corners[0].position[2]};
    for (const Card& card : forestCards) {
        for (const CardVertex& v : card.corners) {
            f.x0 = std::min(f.x0, v.position[0]);
            f.x1 = std::max(f.x1, v.position[0]);
            f.z0 = std::min(f.z0, v.position[2]);
            f.z1 = std::max(f.z1, v.position[2]);
        }
    }
    forestCards.clear();
    return f;
}

std::vector<bool> PairsOnTheHill(const HillProfile& hill, float shiftX, float shiftZ) {
    const std::vector<Footprint> zone = HillFootprint(hill, shiftX, shiftZ);
    std::vector<Card> kept = std::move(forestCards);  // the forest itself, where no lists hold it
    std::vector<bool> cleared(kColumns * kRows, false);
    for (int j = 1; j < kRows; ++j) {
        if (ClearingRow(j)) continue;
        for (int i = 1; i < kColumns; ++i) {
            if (ClearingColumn(i)) continue;
            const Footprint pair = PairFootprint(i, j);
            for (const Footprint& box : zone) {
                if (Overlap(pair, box)) cleared[kRows * i + j] = true;
            }
        }
    }
    forestCards = std::move(kept);
    return cleared;
}

// The hill the layout was last made for.
struct LaidOutFor {
    bool known = false;
    HillProfile hill{};
    float shiftX = 0, shiftZ = 0;
};
LaidOutFor laidOutFor;

void EmitCardVertex(const CardVertex& v) {
    glNormal3f(v.normal[0], v.normal[1], v.normal[2]);
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.position[0], v.position[1], v.position[2]);
}

void EmitCards(size_t from, size_t to) {
    glBegin(GL_TRIANGLES);
    for (size_t k = from; k < to; ++k) {
        for (int corner : {0, 1, 2, 0, 2, 3}) EmitCardVertex(forestCards[k].corners[corner]);
    }
    glEnd();
}

// The state every card sets (the tree texture modulated, blending, the alpha test cutting
// the black away, colour 5).
void BeginForestCards() {
    glBindTexture(GL_TEXTURE_2D, texTree);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glColor3f(5, 5, 5);
}

// Like the figure card a card switches blending off after itself and leaves the alpha test
// on; the current normal and texture coordinate are the last card's.
void EndForestCards() {
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 0.96f);
    glDisable(GL_BLEND);
}

// The plain form: the state, then each card as the two triangles its polygon is cut into.
void DrawForestCards() {
    glPushMatrix();
    BeginForestCards();
    EmitCards(0, forestCards.size());
    EndForestCards();
    glPopMatrix();
}

// The forest in blocks of a few neighbouring tree pairs, each with the box around its
// cards: from most camera positions only a few blocks are in view. The blocks keep the
// planting order, so the cards that are drawn are drawn in the order they always were.
constexpr int kPairsPerBlock = 4;
constexpr size_t kCardsPerPair = 2 * 5 * 4;

// A block's box, and the box of each of its pairs: where the cards of a block that shows
// could blend over what lies beneath them is reasoned about pair by pair.
struct ForestBlock {
    GLuint list;
    StandPartBounds whole;
    std::vector<StandPartBounds> pairs;
};

StandPartBounds BoundsOfCards(size_t from, size_t to) {
    StandPartBounds b{};
    for (int k = 0; k < 3; ++k) b.low[k] = b.high[k] = forestCards[from].corners[0].position[k];
    for (size_t c = from; c < to; ++c) {
        for (const CardVertex& v : forestCards[c].corners) {
            for (int k = 0; k < 3; ++k) {
                b.low[k] = std::min(b.low[k], v.position[k]);
                b.high[k] = std::max(b.high[k], v.position[k]);
            }
        }
    }
    return b;
}

std::vector<ForestBlock> forestBlocks;
GLuint forestList = 0;
GLuint forestStateList = 0;

void CompileForestBlock(size_t from, size_t to) {
    ForestBlock block{};
    block.whole = BoundsOfCards(from, to);
    for (size_t pair = from; pair < to; pair += kCardsPerPair) {
        block.pairs.push_back(BoundsOfCards(pair, std::min(to, pair + kCardsPerPair)));
    }
    block.list = glGenLists(1);
    if (block.list == 0) return;
    glNewList(block.list, GL_COMPILE);
    EmitCards(from, to);
    glEndList();
    forestBlocks.push_back(block);
}

// The blocks, or, where lists run out, nothing: the plain list is drawn then.
bool CompileForestBlocks() {
    forestStateList = glGenLists(1);
    if (forestStateList == 0) return false;
    glNewList(forestStateList, GL_COMPILE);
    BeginForestCards();
    glEndList();
    const size_t blockCards = kPairsPerBlock * kCardsPerPair;
    for (size_t from = 0; from < forestCards.size(); from += blockCards) {
        const size_t before = forestBlocks.size();
        CompileForestBlock(from, std::min(forestCards.size(), from + blockCards));
        if (forestBlocks.size() == before) return false;
    }
    return true;
}

void DiscardForestBlocks() {
    for (ForestBlock& block : forestBlocks) DiscardCompiled(block.list);
    forestBlocks.clear();
    DiscardCompiled(forestStateList);
}

// The plain list and the blocks, each compiled on its own; without lists the cards stay and
// are sent every frame.
void BuildForest() {
    PlantForest();
    DiscardForestBlocks();
    forestList = glGenLists(1);
    if (forestList == 0) return;
    glNewList(forestList, GL_COMPILE);
    DrawForestCards();
    glEndList();
    if (!CompileForestBlocks()) DiscardForestBlocks();
    // The lists hold them now.
    forestCards.clear();
    forestCards.shrink_to_fit();
}

// Where a block lies this frame: in view, hidden by the terrain drawn after the forest, and
// where it lies in the terrain's grid and on screen.
struct BlockSight {
    bool inView = false;
    bool hidden = false;
    BoxSight box;
    std::vector<BoxSight> shownPairs;  // of a block that shows, its pairs that do
};

// The pairs of a block that shows which are in view and not hidden by the terrain.
std::vector<BoxSight> ShownPairs(const ViewVolume& volume, const ForestBlock& block) {
    std::vector<BoxSight> shown;
    for (const StandPartBounds& pair : block.pairs) {
        if (BoxOutOfView(volume, pair.low, pair.high) || BoxBehindTerrain(pair.low, pair.high))
            continue;
        shown.push_back(SightOfBox(volume, pair.low, pair.high));
    }
    return shown;
}

std::vector<BlockSight> SightOfBlocks(const ViewVolume& volume) {
    std::vector<BlockSight> sights(forestBlocks.size());
    for (size_t b = 0; b < forestBlocks.size(); ++b) {
        const ForestBlock& block = forestBlocks[b];
        BlockSight& sight = sights[b];
        const StandPartBounds& box = block.whole;
        sight.inView = !BoxOutOfView(volume, box.low, box.high);
        if (!sight.inView) continue;
        sight.hidden = BoxBehindTerrain(box.low, box.high);
        sight.box = SightOfBox(volume, box.low, box.high);
        if (!sight.hidden) sight.shownPairs = ShownPairs(volume, block);
    }
    return sights;
}

// Whether a card of a block, in one of its pairs that show, could blend over a box.
bool ShownCardsCouldBlendOver(const BoxSight& box, const BlockSight& block) {
    if (!block.inView || block.hidden || !CardCouldBlendOver(box, block.box)) return false;
    for (const BoxSight& pair : block.shownPairs) {
        if (CardCouldBlendOver(box, pair)) return true;
    }
    return false;
}

void MarkShownCardsOver(const BoxSight& box, const BlockSight& block, ScreenCells& cells) {
    if (!block.inView || block.hidden || !CardCouldBlendOver(box, block.box)) return;
    for (const BoxSight& pair : block.shownPairs) MarkCardOver(box, pair, cells);
}

// A block the terrain hides makes no pixel of its own, but cards drawn after it, of the
// forest or of the stands, would blend over its colour where they lie in front of it.
bool LaterCardsCouldBlendOver(const std::vector<BlockSight>& sights, size_t b) {
    const BoxSight& hidden = sights[b].box;
    for (size_t later = b + 1; later < sights.size(); ++later) {
        if (ShownCardsCouldBlendOver(hidden, sights[later])) return true;
    }
    return StandCardsCouldBlendOver(hidden);
}

void DrawForestBlocks() {
    const ViewVolume volume = CurrentViewVolume();
    const std::vector<BlockSight> sights = SightOfBlocks(volume);
    glPushMatrix();
    glCallList(forestStateList);
    for (size_t b = 0; b < forestBlocks.size(); ++b) {
        if (!sights[b].inView) continue;
        if (sights[b].hidden && !LaterCardsCouldBlendOver(sights, b)) continue;
        glCallList(forestBlocks[b].list);
    }
    EndForestCards();
    glPopMatrix();
}

// The sights of the blocks as the forest will be drawn, known ahead of it.
bool forestPlanned = false;
std::vector<BlockSight> forestPlan;

}  // namespace

void LayForestAround(const HillProfile& hill, float shiftX, float shiftZ) {
    if (laidOutFor.known && laidOutFor.shiftX == shiftX && laidOutFor.shiftZ == shiftZ &&
        std::memcmp(&laidOutFor.hill, &hill, sizeof hill) == 0)
        return;
    const bool built = forestList != 0 || !forestCards.empty();
    std::vector<bool> cleared = PairsOnTheHill(hill, shiftX, shiftZ);
    laidOutFor = {true, hill, shiftX, shiftZ};
    if (cleared == pairCleared) return;
    pairCleared = std::move(cleared);
    if (built) DiscardForest();
}

std::vector<StandPartBounds> ForestPairBounds() {
    std::vector<StandPartBounds> pairs;
    std::vector<Card> kept = std::move(forestCards);
    PlantForest();
    for (size_t from = 0; from < forestCards.size(); from += kCardsPerPair) {
        pairs.push_back(BoundsOfCards(from, from + kCardsPerPair));
    }
    forestCards = std::move(kept);
    return pairs;
}

void PrepareForest() {
    if (forestList == 0 && forestCards.empty()) BuildForest();
}

void PlanForest() {
    if (plainSceneDrawing) return;
    if (forestList == 0 && forestCards.empty()) BuildForest();
    forestPlan = SightOfBlocks(CurrentViewVolume());
    forestPlanned = !forestBlocks.empty();
}

void ForgetForestPlan() {
    forestPlanned = false;
    forestPlan.clear();
}

// A pair the terrain hides makes no pixel that the terrain does not draw over; a card of a
// pair that shows may blend over anything it lies in front of.
bool MarkForestCardsOver(const BoxSight& box, ScreenCells& cells) {
    if (!forestPlanned) return false;
    for (const BlockSight& block : forestPlan) MarkShownCardsOver(box, block, cells);
    return true;
}

void DrawForest() {
    if (forestList == 0 && forestCards.empty()) BuildForest();
    if (forestList == 0) {
        DrawForestCards();
    } else if (plainSceneDrawing || forestBlocks.empty()) {
        glCallList(forestList);
    } else {
        DrawForestBlocks();
    }
}

void DiscardForest() {
    DiscardCompiled(forestList);
    DiscardForestBlocks();
    forestCards.clear();
}

size_t ForestBlockCount() {
    if (forestList == 0 && forestCards.empty()) BuildForest();
    return forestBlocks.size();
}

StandPartBounds BoundsOfForestBlock(size_t b) {
    return forestBlocks[b].whole;
}

std::vector<StandPartBounds> BoundsOfForestBlockPairs(size_t b) {
    return forestBlocks[b].pairs;
}

void DrawForestBlock(size_t b) {
    glCallList(forestStateList);
    glCallList(forestBlocks[b].list);
    EndForestCards();
}

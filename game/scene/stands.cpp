// SPDX-License-Identifier: GPL-3.0-or-later
// The grandstands beside the outrun: a terraced concrete block with ten rows of red seats and
// ten rows of spectators. The spectators are figure cards cycling through four pictures each;
// all of them share one phase that every spectator drawn moves on by its kind's own step, so
// the crowd ripples as a picture is drawn. The drawing steps its own copy of the phase, from
// where the picture's pass found the game's crowd (which the pass moves on by as much).
//
// A block is modelled in stand units (the scene scales it by 2); seats and spectators are
// modelled 100 times larger and drawn under a scale of 0.01.
#include <GL/gl.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"

float crowdPhase = 0;
bool crowdPhaseFalling = false;

namespace {

constexpr int kKinds = kSpectatorKinds;
constexpr int kRows = kStandRows;

// The terraces and the seats never change, so each is compiled once and shared by every
// block; the spectators change their picture with every card and stay immediate.
GLuint terracesList = 0;
GLuint seatsList = 0;

// --- The block described once -----------------------------------------------------------
//
// Everything a block draws is a table of parts: eleven terrace steps, ten rows of seats and
// ten rows of spectators. The plain drawing (matrix calls), the batches (vertices placed on
// the CPU) and the bounds the culling and the terrain cover reason with are all derived from
// it, so a change to the look is made here once.

// One box of a part in the part's own units: the unit box scaled, then moved by offset.
struct StandBox {
    float scale[3], offset[3];
    float s, t;  // texture repeats
    float side[3], top[3];
};

enum class StandPartKind { Terrace, SeatRow, SpectatorRow };

// A part in stand units is unit * (origin + what it holds): its boxes, or for a spectator row
// 21 cards kCardWidth wide and twice as high, their left edges at cardLefts.
struct StandPart {
    StandPartKind kind;
    int row;  // 1..10 for a spectator row
    float unit;
    float origin[3];
    std::vector<StandBox> boxes;
    std::vector<float> cardLefts;
};

constexpr float kSeatUnit = 0.01f;  // seats and spectators are modelled 100 times larger
constexpr float kCardWidth = 50;    // a figure card is 1 by 2, scaled by this

// Eleven steps, 10.5 long and 0.3 high, step s 0.5 s deep with its top at -0.3 s: each lower
// step reaches further towards -z, so the terraces climb towards +z.
StandPart TerracePart(int s) {
    const float step = static_cast<float>(s);
    StandPart part{StandPartKind::Terrace, 0, 1, {0, 0, 0}, {}, {}};
    part.boxes.push_back({{10.5f, 0.3f, 5 * (0.1f * step)},
                          {0, -0.3f * (step + 1), 0},
                          10,
                          10,
                          {0.6f, 0.6f, 0.6f},
                          {1, 1, 1}});
    return part;
}

// Row n (1..10, or 0..9 for the seats) in seat units, each row 30 lower and 50 further back.
StandPart RowPart(StandPartKind kind, int n) {
    const float row = static_cast<float>(n);
    return {kind, n, kSeatUnit, {0, -25 - 30 * row, -10 - 50 * row}, {}, {}};
}

// Twenty-one red seats with their backrests, 50 apart; with lighting off the colours clamp
// to light red and red.
StandPart SeatRowPart(int m) {
    StandPart part = RowPart(StandPartKind::SeatRow, m);
    for (int x = 0; x <= 1000; x += 50) {
        const float offset[3] = {static_cast<float>(x), 0, -20};
        StandBox seat{{25, 1, 25}, {}, 1, 1, {100, 0.4f, 0.4f}, {255, 0.4f, 0.4f}};
        StandBox back{{25, 25, 1}, {}, 1, 1, {150, 0, 0}, {255, 0, 0}};
        std::copy(offset, offset + 3, seat.offset);
        std::copy(offset, offset + 3, back.offset);
        part.boxes.push_back(seat);
        part.boxes.push_back(back);
    }
    return part;
}

// Three groups of seven, 50 apart within a group, the groups 350 apart.
StandPart SpectatorRowPart(int n) {
    StandPart part = RowPart(StandPartKind::SpectatorRow, n);
    for (int g = 0; g < 3; ++g) {
        for (int place = 0; place < 7; ++place)
            part.cardLefts.push_back(350.0f * static_cast<float>(g) - 15 + 50.0f * place);
    }
    return part;
}

// The parts are the terraces (0..10), the seat rows (11..20) and the spectator rows, in the
// three pieces a block is drawn in: the terraces, the crowd row by row, the seats.
constexpr size_t kFirstSeatPart = 11;
constexpr size_t kFirstSpectatorPart = 21;
constexpr size_t kStandParts = kFirstSpectatorPart + kRows;

std::vector<StandPart> DescribeBlock() {
    std::vector<StandPart> parts;
    for (int s = 0; s <= 10; ++s) parts.push_back(TerracePart(s));
    for (int m = 0; m < kRows; ++m) parts.push_back(SeatRowPart(m));
    for (int n = 1; n <= kRows; ++n) parts.push_back(SpectatorRowPart(n));
    return parts;
}

const std::vector<StandPart>& BlockParts() {
    static const std::vector<StandPart> parts = DescribeBlock();
    return parts;
}

void PlacePartOrigin(const StandPart& part) {
    if (part.unit != 1) glScalef(part.unit, part.unit, part.unit);
    glTranslatef(part.origin[0], part.origin[1], part.origin[2]);
}

// The plain form of a part of boxes: each box under its own matrix.
void DrawPartBoxes(const StandPart& part) {
    glPushMatrix();
    PlacePartOrigin(part);
    for (const StandBox& box : part.boxes) {
        glPushMatrix();
        glTranslatef(box.offset[0], box.offset[1], box.offset[2]);
        glScalef(box.scale[0], box.scale[1], box.scale[2]);
        DrawTintedBox(0, 0, 0, box.s, box.t, box.side[0], box.side[1], box.side[2], box.top[0],
                      box.top[1], box.top[2]);
        glPopMatrix();
    }
    glPopMatrix();
}

// The boxes of a part placed on the CPU in stand units, where the matrix calls put them.
void PlacePartBoxes(const StandPart& part, std::vector<PlacedVertex>& out) {
    for (const StandBox& box : part.boxes) {
        float scale[3], offset[3];
        for (int k = 0; k < 3; ++k) {
            scale[k] = part.unit * box.scale[k];
            offset[k] = part.unit * (part.origin[k] + box.offset[k]);
        }
        PlaceTintedBox(scale, offset, box.s, box.t, box.side, box.top, out);
    }
}

// The corners of a spectator row's cards in stand units: each card's lower left and upper
// right.
void PlacePartCards(const StandPart& part, std::vector<PlacedVertex>& out) {
    for (float left : part.cardLefts) {
        PlacedVertex corners[2]{};
        const float local[2][2] = {{left, 0}, {left + kCardWidth, 2 * kCardWidth}};
        for (int c = 0; c < 2; ++c) {
            corners[c].position[0] = part.unit * (part.origin[0] + local[c][0]);
            corners[c].position[1] = part.unit * (part.origin[1] + local[c][1]);
            corners[c].position[2] = part.unit * part.origin[2];
            out.push_back(corners[c]);
        }
    }
}

void PlaceParts(size_t first, size_t last, std::vector<PlacedVertex>& out) {
    for (size_t k = first; k < last; ++k) PlacePartBoxes(BlockParts()[k], out);
}

void DrawTerraces() {
    for (size_t k = 0; k < kFirstSeatPart; ++k) DrawPartBoxes(BlockParts()[k]);
}

void DrawSeatRows() {
    glBindTexture(GL_TEXTURE_2D, texTrybuna);
    for (size_t k = kFirstSeatPart; k < kFirstSpectatorPart; ++k) DrawPartBoxes(BlockParts()[k]);
}

void DrawPlaced(size_t first, size_t last) {
    std::vector<PlacedVertex> vertices;
    PlaceParts(first, last, vertices);
    EmitPlacedTriangles(vertices);
}

// The terraces and the seats of a block sent as one batch each: a few thousand polygons
// under their own matrices cost the software renderer one draw apiece.
void DrawTerracesBatch() {
    DrawPlaced(0, kFirstSeatPart);
}

void DrawSeatsBatch() {
    glBindTexture(GL_TEXTURE_2D, texTrybuna);
    DrawPlaced(kFirstSeatPart, kFirstSpectatorPart);
}

// A part's bounds in stand units, a thousandth of a stand unit more on every side for the
// rounding of the matrix stack.
StandPartBounds BoundsOf(const std::vector<PlacedVertex>& vertices) {
    constexpr float kPad = 1e-3f;
    StandPartBounds bounds{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (const PlacedVertex& v : vertices) {
        for (int k = 0; k < 3; ++k) {
            bounds.low[k] = std::min(bounds.low[k], v.position[k] - kPad);
            bounds.high[k] = std::max(bounds.high[k], v.position[k] + kPad);
        }
    }
    return bounds;
}

StandPartBounds BoundsOfPart(const StandPart& part) {
    std::vector<PlacedVertex> vertices;
    PlacePartBoxes(part, vertices);
    PlacePartCards(part, vertices);
    return BoundsOf(vertices);
}

std::vector<StandPartBounds> BoundBlockParts() {
    std::vector<StandPartBounds> bounds;
    for (const StandPart& part : BlockParts()) bounds.push_back(BoundsOfPart(part));
    return bounds;
}

const std::vector<StandPartBounds>& PartBounds() {
    static const std::vector<StandPartBounds> bounds = BoundBlockParts();
    return bounds;
}

// Everything a block draws: every part's bounds in one box.
StandPartBounds BoundBlock() {
    StandPartBounds block = PartBounds()[0];
    for (const StandPartBounds& part : PartBounds()) {
        for (int k = 0; k < 3; ++k) {
            block.low[k] = std::min(block.low[k], part.low[k]);
            block.high[k] = std::max(block.high[k], part.high[k]);
        }
    }
    return block;
}

const StandPartBounds& BlockBounds() {
    static const StandPartBounds block = BoundBlock();
    return block;
}

// What a drawn block leaves behind for what follows: the last seat's texture, normal,
// texture coordinate and side colour, and the figure cards' blending and alpha test.
void LeaveStateOfBlock() {
    glBindTexture(GL_TEXTURE_2D, texTrybuna);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glDisable(GL_BLEND);
    glNormal3f(0, -1, 0);
    glTexCoord2f(0, 1);
    glColor3f(150, 0, 0);
}

}  // namespace

void BeginCrowdPicture(const CrowdRipple& start) {
    crowdPhase = start.phase;
    crowdPhaseFalling = start.falling;
}

void StepCrowdPhase(int kind) {
    CrowdRipple ripple{crowdPhase, crowdPhaseFalling};
    StepCrowdRipple(ripple, kind);
    crowdPhase = ripple.phase;
    crowdPhaseFalling = ripple.falling;
}

void DrawSpectator(int kind) {
    if (kind < 1 || kind > kKinds) return;
    glPushMatrix();
    glScalef(kCardWidth, kCardWidth, kCardWidth);
    StepCrowdPhase(kind);
    // Outside 0..4 the card shows whatever texture is bound already.
    for (int picture = 0; picture < 4; ++picture) {
        if (crowdPhase >= static_cast<float>(picture) &&
            crowdPhase < static_cast<float>(picture + 1)) {
            glBindTexture(GL_TEXTURE_2D, texCrowd[kind - 1][picture]);
        }
    }
    DrawFigureCard();
    glPopMatrix();
}

namespace {

// The plain form of a spectator row: each card under its own matrix, one after another.
void DrawSpectatorPart(const StandPart& part) {
    const int type = SpectatorRowType(part.row);
    glPushMatrix();
    PlacePartOrigin(part);
    for (size_t card = 0; card < part.cardLefts.size(); ++card) {
        glPushMatrix();
        glTranslatef(part.cardLefts[card], 0, 0);
        DrawSpectator(SpectatorKindOfType(type, static_cast<int>(card % 7)));
        glPopMatrix();
    }
    glPopMatrix();
}

}  // namespace

// The crowd of a block moves the phase on as drawing it would, spectator by spectator in
// drawing order, so that the blocks drawn after it ripple as they would.
void SkipStandBlock() {
    for (int n = 1; n <= kRows; ++n) {
        const int type = SpectatorRowType(n);
        for (int g = 0; g < 3; ++g) {
            for (int place = 0; place < 7; ++place)
                StepCrowdPhase(SpectatorKindOfType(type, place));
        }
    }
    LeaveStateOfBlock();
}

// The picture a spectator of the kind shows at the present phase; null outside 0..4.
const GLuint* CrowdPicture(int kind) {
    for (int picture = 0; picture < 4; ++picture) {
        if (crowdPhase >= static_cast<float>(picture) &&
            crowdPhase < static_cast<float>(picture + 1)) {
            return &texCrowd[kind - 1][picture];
        }
    }
    return nullptr;
}

unsigned RowBit(int n) {
    return 1u << (n - 1);
}

// One card of a row: its left edge in seat units and the picture it shows.
struct RowCard {
    float left;
    GLuint picture;
};

// The 21 spectators of row n moved on in drawing order, each with the picture drawing it
// would show: where the phase is outside 0..4, the one bound before it.
void StepSpectatorRow(const StandPart& part, GLuint& bound, RowCard (&cards)[21]) {
    const int type = SpectatorRowType(part.row);
    for (size_t card = 0; card < 21; ++card) {
        const int kind = SpectatorKindOfType(type, static_cast<int>(card % 7));
        StepCrowdPhase(kind);
        const GLuint* picture = CrowdPicture(kind);
        if (picture != nullptr) bound = *picture;
        cards[card] = {part.cardLefts[card], bound};
    }
}

// Both sides of a figure card at left, each cut into the two triangles of its polygon, in
// seat units.
void EmitRowCard(float left) {
    const float right = left + kCardWidth;
    const float top = 2 * kCardWidth;
    const float front[4][4] = {
        {left, 0, 0, 0}, {right, 0, 0.9f, 0}, {right, top, 0.9f, 1}, {left, top, 0, 1}};
    const float back[4][4] = {
        {right, 0, 0, 0}, {left, 0, 0.9f, 0}, {left, top, 0.9f, 1}, {right, top, 0, 1}};
    for (const auto* side : {front, back}) {
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            glTexCoord2f(side[corner][2], side[corner][3]);
            glVertex3f(side[corner][0], side[corner][1], 0);
        }
    }
}

// The 210 spectators of a block with the same pictures as the rows would show, the phase
// moved on card by card in drawing order, but sent a row at a time and a picture at a time:
// the cards of one row lie side by side in one plane and never cover each other, so the
// order within a row leaves the picture as it is, while the rows keep theirs. A row left out
// (bit n - 1 of rowsLeftOut) still moves the phase on and keeps its pictures' binding.
void DrawCrowd(unsigned rowsLeftOut) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glColor3f(255, 255, 255);
    glNormal3f(0, 0, 1);
    GLint current = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
    GLuint bound = static_cast<GLuint>(current);
    for (int n = 1; n <= kRows; ++n) {
        const StandPart& part = BlockParts()[kFirstSpectatorPart + static_cast<size_t>(n - 1)];
        RowCard cards[21];
        StepSpectatorRow(part, bound, cards);
        if (rowsLeftOut & RowBit(n)) continue;
        glPushMatrix();
        PlacePartOrigin(part);
        bool sent[21] = {};
        for (int first = 0; first < 21; ++first) {
            if (sent[first]) continue;
            glBindTexture(GL_TEXTURE_2D, cards[first].picture);
            glBegin(GL_TRIANGLES);
            for (int card = first; card < 21; ++card) {
                if (sent[card] || cards[card].picture != cards[first].picture) continue;
                EmitRowCard(cards[card].left);
                sent[card] = true;
            }
            glEnd();
        }
        glPopMatrix();
    }
    glBindTexture(GL_TEXTURE_2D, bound);
    glDisable(GL_BLEND);
}

namespace {

// What the plan knows of a part before any block is drawn: whether it can make a pixel at
// all, whether the terrain drawn after it covers every one, and where it lies. Of a
// spectator row that shows, only the stretches along it that the terrain does not cover can
// blend over what was drawn before.
struct PlannedPart {
    bool inView = false;
    bool hidden = false;
    BoxSight whole;
    std::vector<BoxSight> showing;
};

constexpr unsigned kEveryRow = (1u << kRows) - 1;

// What is left out of a block.
struct BlockCuts {
    bool terraces = false;
    bool seats = false;
    unsigned rows = 0;  // bit n - 1 for spectator row n

    bool All() const { return terraces && seats && rows == kEveryRow; }
    bool Any() const { return terraces || seats || rows != 0; }
};

struct PlannedBlock {
    bool inView = false;
    std::vector<PlannedPart> parts;
    BlockCuts cuts;
};

std::vector<PlannedBlock> standPlan;
size_t nextPlannedBlock = 0;
bool standPlanSettled = false;

// The stretches of a showing row the terrain may leave in sight: eight along its length.
void FindShowingStretches(const ViewVolume& view, const StandPartBounds& row, PlannedPart& part) {
    constexpr int kStretches = 8;
    const float length = row.high[0] - row.low[0];
    for (int k = 0; k < kStretches; ++k) {
        const float from = row.low[0] + length * static_cast<float>(k) / kStretches;
        const float to = k + 1 < kStretches
                             ? row.low[0] + length * static_cast<float>(k + 1) / kStretches
                             : row.high[0];
        const float low[3] = {from, row.low[1], row.low[2]};
        const float high[3] = {to, row.high[1], row.high[2]};
        if (BoxOutOfView(view, low, high) || BoxBehindTerrain(low, high)) continue;
        part.showing.push_back(SightOfBox(view, low, high));
    }
}

PlannedBlock PlanThisBlock() {
    const std::vector<StandPartBounds>& parts = PartBounds();
    PlannedBlock block;
    const ViewVolume view = CurrentViewVolume();
    block.inView = !BoxOutOfView(view, BlockBounds().low, BlockBounds().high);
    if (!block.inView) return block;
    block.parts.resize(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        PlannedPart& part = block.parts[k];
        part.inView = !BoxOutOfView(view, parts[k].low, parts[k].high);
        part.hidden = true;
        if (!part.inView) continue;
        part.whole = SightOfBox(view, parts[k].low, parts[k].high);
        if (BoxBehindTerrain(parts[k].low, parts[k].high)) continue;
        if (k >= kFirstSpectatorPart) {
            FindShowingStretches(view, parts[k], part);
        } else {
            part.showing.push_back(part.whole);
        }
        part.hidden = part.showing.empty();
    }
    return block;
}

// A spectator row that shows: its cards blend with whatever was drawn behind them.
const PlannedPart* ShowingRow(const PlannedBlock& block, int n) {
    if (!block.inView) return nullptr;
    const PlannedPart& row = block.parts[kFirstSpectatorPart + static_cast<size_t>(n - 1)];
    return row.hidden ? nullptr : &row;
}

// Whether the parts first..last of a block, all hidden, may be left out: no card drawn later
// may blend over any pixel of theirs. Parts out of view make no pixel at all.
bool MayLeaveOut(size_t block, size_t first, size_t last, size_t firstLaterBlock,
                 int firstLaterRow) {
    const std::vector<PlannedPart>& parts = standPlan[block].parts;
    for (size_t k = first; k <= last; ++k) {
        if (!parts[k].hidden) return false;
    }
    auto covers = [&](const PlannedPart& row) {
        for (size_t k = first; k <= last; ++k) {
            if (!parts[k].inView) continue;
            for (const BoxSight& stretch : row.showing) {
                if (CardCouldBlendOver(parts[k].whole, stretch)) return false;
            }
        }
        return true;
    };
    for (int n = firstLaterRow; n <= kRows; ++n) {
        const PlannedPart* row = ShowingRow(standPlan[block], n);
        if (row && !covers(*row)) return false;
    }
    for (size_t later = firstLaterBlock; later < standPlan.size(); ++later) {
        for (int n = 1; n <= kRows; ++n) {
            const PlannedPart* row = ShowingRow(standPlan[later], n);
            if (row && !covers(*row)) return false;
        }
    }
    return true;
}

// Drawing order within a block: terraces, spectator rows 1 to 10, seats.
void SettleStandPlan() {
    for (size_t b = 0; b < standPlan.size(); ++b) {
        BlockCuts& cuts = standPlan[b].cuts;
        if (!standPlan[b].inView) {
            cuts = {true, true, kEveryRow};
            continue;
        }
        cuts.terraces = MayLeaveOut(b, 0, kFirstSeatPart - 1, b + 1, 1);
        for (int n = 1; n <= kRows; ++n) {
            const size_t part = kFirstSpectatorPart + static_cast<size_t>(n - 1);
            if (MayLeaveOut(b, part, part, b + 1, n + 1)) cuts.rows |= RowBit(n);
        }
        cuts.seats = MayLeaveOut(b, kFirstSeatPart, kFirstSpectatorPart - 1, b + 1, kRows + 1);
    }
    standPlanSettled = true;
}

// What to leave out of the next block: by the plan, or all of it out of view where none is
// made.
BlockCuts CutsOfNextBlock() {
    if (nextPlannedBlock >= standPlan.size()) {
        if (!BoxOutOfView(BlockBounds().low, BlockBounds().high)) return {};
        return {true, true, kEveryRow};
    }
    if (!standPlanSettled) SettleStandPlan();
    return standPlan[nextPlannedBlock++].cuts;
}

}  // namespace

void PlanStandBlock() {
    if (plainSceneDrawing) return;
    standPlanSettled = false;
    standPlan.push_back(PlanThisBlock());
}

bool StandCardsCouldBlendOver(const BoxSight& box) {
    if (standPlan.empty()) return true;
    for (const PlannedBlock& block : standPlan) {
        for (int n = 1; n <= kRows; ++n) {
            const PlannedPart* row = ShowingRow(block, n);
            if (!row) continue;
            for (const BoxSight& stretch : row->showing) {
                if (CardCouldBlendOver(box, stretch)) return true;
            }
        }
    }
    return false;
}

bool MarkStandCardsOver(const BoxSight& box, ScreenCells& cells) {
    if (standPlan.empty()) return false;
    for (const PlannedBlock& block : standPlan) {
        for (int n = 1; n <= kRows; ++n) {
            const PlannedPart* row = ShowingRow(block, n);
            if (!row) continue;
            for (const BoxSight& stretch : row->showing) MarkCardOver(box, stretch, cells);
        }
    }
    return true;
}

void ForgetStandPlan() {
    standPlan.clear();
    nextPlannedBlock = 0;
    standPlanSettled = false;
}

// What of a block is out of view, or hidden by the terrain drawn after it, is left out; its
// crowd still moves the phase on, and the block leaves the state a whole one would.
void DrawStandBlock() {
    const BlockCuts cuts = CutsOfNextBlock();
    if (cuts.All()) {
        SkipStandBlock();
        return;
    }
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, texTrybuna);
    if (plainSceneDrawing) {
        DrawTerraces();
    } else if (!cuts.terraces) {
        CallCompiled(terracesList, DrawTerracesBatch);
    }
    if (plainSceneDrawing) {
        for (size_t k = kFirstSpectatorPart; k < kStandParts; ++k)
            DrawSpectatorPart(BlockParts()[k]);
    } else {
        DrawCrowd(cuts.rows);
    }
    if (plainSceneDrawing) {
        DrawSeatRows();
    } else if (!cuts.seats) {
        CallCompiled(seatsList, DrawSeatsBatch);
    }
    glPopMatrix();
    if (cuts.Any()) LeaveStateOfBlock();
}

size_t StandPartCount() {
    return kStandParts;
}

StandPartBounds BoundsOfStandPart(size_t part) {
    return PartBounds()[part];
}

void DrawStandPart(size_t k, bool plain) {
    const StandPart& part = BlockParts()[k];
    if (part.kind == StandPartKind::SpectatorRow) {
        if (plain) {
            DrawSpectatorPart(part);
        } else {
            DrawCrowd(kEveryRow & ~RowBit(part.row));
        }
        return;
    }
    if (part.kind == StandPartKind::SeatRow) glBindTexture(GL_TEXTURE_2D, texTrybuna);
    if (plain) {
        DrawPartBoxes(part);
    } else {
        std::vector<PlacedVertex> vertices;
        PlacePartBoxes(part, vertices);
        EmitPlacedTriangles(vertices);
    }
}

void PrepareStands() {
    CompileAhead(terracesList, DrawTerracesBatch);
    CompileAhead(seatsList, DrawSeatsBatch);
}

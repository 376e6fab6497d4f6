// SPDX-License-Identifier: GPL-3.0-or-later
// Scene rendering: the shared drawing primitives, the hill built from its profile, the wind
// and status overlay, the stands with their crowd, and the terrain, forest, ground and sky.
#pragma once

#include <functional>
#include <vector>

#include "game/jump/jump.h"

// --- Primitives (push and pop around their own geometry; bind no texture) ---------------

void DrawTintedBox(float x, float y, float z, float s, float t, float sideRed, float sideGreen,
                   float sideBlue, float topRed, float topGreen, float topBlue);
void DrawShadedBox(float x, float y, float z, float s, float t);
void DrawUnitQuad();
void DrawUnitQuadTrimmed();
void DrawPlainQuad();
void DrawFigureCard();
// The figure card's two sides alone, without its state or matrix push.
void EmitFigureCardSides();

// Geometry placed once on the CPU and sent as one batch of triangles. Only for shapes
// placed by scales and translations alone: x' = offset + scale x.
struct PlacedVertex {
    float position[3];
    float normal[3];
    float colour[3];
    float s, t;
};

// Appends DrawTintedBox's six faces, each cut into the two triangles of its polygon, with
// its normals, colours and texture coordinates.
void PlaceTintedBox(const float scale[3], const float offset[3], float s, float t,
                    const float side[3], const float top[3], std::vector<PlacedVertex>& out);

// Sends the triangles in one glBegin / glEnd.
void EmitPlacedTriangles(const std::vector<PlacedVertex>& vertices);

// Whether the texture bound now has every mipmap level: an empty one (a picture that could
// not be read) leaves texturing off and the lit colour showing.
bool BoundTextureComplete();

// Whether lighting can change no pixel of what is drawn next: texturing on, and a complete
// texture replacing the colour. The software renderer's vertex stage is much faster unlit.
bool LightingUnseen();

// --- Compiled static geometry -----------------------------------------------------------

// Draws through the display list in list, compiling it from draw on first use (list 0);
// parts of the scene that look the same in every frame are drawn this way. Where no list
// can be had, draw runs directly.
void CallCompiled(unsigned& list, void (*draw)());

// Compiles the list from draw where it is not compiled yet, drawing nothing.
void CompileAhead(unsigned& list, void (*draw)());

// Builds what the jump scene would otherwise build on its first frame (the terrain, the sky,
// the forest, the stands' batches), so that no frame of a jump waits for it; at start-up,
// after the terrain grid.
void PrepareSceneDrawing();
void PrepareTerrainAndSky();
void PrepareStands();
void PrepareForest();

// Drops a compiled list, so the next CallCompiled compiles it afresh.
void DiscardCompiled(unsigned& list);

// --- What can be left out ----------------------------------------------------------------------

// Set by tests only: everything is drawn the plain way, nothing culled or skipped, so a
// frame drawn with it set can be compared pixel by pixel with the usual one.
extern bool plainSceneDrawing;

// The current projection and modelview in one, and the part of normalised device
// coordinates (x, y) that lands inside the window.
struct ViewVolume {
    float toClip[16];  // column-major, as OpenGL keeps matrices
    float low[2], high[2];
    float pixel[2];  // one pixel of the viewport in normalised device coordinates
};
ViewVolume CurrentViewVolume();

// A rectangle in normalised device coordinates that holds every pixel a box can touch, with
// half a pixel to spare on every side for the rasteriser's rounding.
struct ScreenRect {
    float low[2], high[2];
};
// False where a corner of the box lies at or behind the eye, which leaves no rectangle.
bool ScreenRectOfBox(const ViewVolume& volume, const float low[3], const float high[3],
                     ScreenRect& rect);
// Whether no pixel can belong to both.
bool ScreenRectsApart(const ScreenRect& a, const ScreenRect& b);

// A box of window pixels, right and top exclusive.
struct PixelBox {
    int left, bottom, right, top;
};
// The drawing once under each box as the scissor, each box within any scissor box already set,
// which is put back after; boxes that do not overlap draw no pixel twice.
void DrawUnderScissorBoxes(const std::vector<PixelBox>& boxes, const std::function<void()>& draw);

// The viewport in cells of 64 x 64 pixels, marked where a drawing's pieces can touch a pixel.
struct ScreenCells {
    int viewport[4];
    int columns, rows;
    std::vector<bool> marked;  // row by row from the bottom
};
ScreenCells EmptyScreenCells();  // of the viewport now set
void MarkScreenCells(ScreenCells& cells, const ScreenRect& rect);
// The drawing once under each of a few scissor boxes that together hold every marked cell and
// no other, each box within any scissor box already set: every pixel of a marked cell is as the
// whole drawing leaves it, and none is drawn twice. With no cell marked it is drawn once under
// a box of no pixel, for the state it leaves.
void DrawWithinCells(const ScreenCells& cells, void (*draw)());

// True when the axis-aligned box (in current modelview coordinates) lies wholly outside the
// view volume, so drawing it would not touch a single pixel of the window. The second form
// reads the current matrices and never culls while plainSceneDrawing is set.
bool BoxOutOfView(const ViewVolume& volume, const float low[3], const float high[3]);
bool BoxOutOfView(const float low[3], const float high[3]);

// --- GLU's shapes as indexed triangles -------------------------------------------------------

// gluSphere and gluCylinder as a quadric with smooth normals, outside orientation, texture
// coordinates and fill draws them (GLU's own arithmetic, its limit of 239 slices): the
// distinct vertices, row by row, and the triangles the driver makes of GLU's quad strips, in
// GLU's order; 6 indices a quad, quad (row j, column i) at 6 (j slices + i).
struct ShapeVertex {
    float s, t, nx, ny, nz, x, y, z;  // the layout of GL_T2F_N3F_V3F
};
struct ShapeMesh {
    int slices = 0, stacks = 0;
    std::vector<ShapeVertex> vertices;  // (stacks + 1) x (slices + 1)
    std::vector<unsigned short> indices;
};
ShapeMesh GluSphereMesh(double radius, int slices, int stacks);
ShapeMesh GluCylinderMesh(double baseRadius, double topRadius, double height, int slices,
                          int stacks);
// Sends the mesh's triangles (or those of the given indices) under the current state; the
// client arrays are put back as they were.
void SendShapeMesh(const ShapeMesh& mesh);
void SendShapeTriangles(const ShapeMesh& mesh, const unsigned short* indices, size_t count);

// --- Hill -------------------------------------------------------------------------------------

void DrawHill();
// The length of the pillars under the in-run, set by the scene before DrawHill (50 m under the
// built-in hill).
extern float hillPillarLength;
// The hill's depth alone, laid a little behind the hill itself before the terrain and the sky
// are drawn, so that what of them the hill hides fails the depth test before it is shaded. The
// hill drawn later still wins every pixel it would have won. Laid only where the hill's
// colours cannot depend on what lies beneath it (opaque pictures, no blending, an alpha test
// every hill fragment passes); the state it leaves is the state it found. Call under the
// modelview DrawHill is called in.
void LayHillDepth();
// The pictures the hill is drawn with.
std::vector<unsigned> HillTextures();
// Set by tests only: no depth laid ahead, every other shortcut kept; and how many were laid.
extern bool hillDepthUnlaid;
extern int hillDepthsLaid;

// --- Overlay ----------------------------------------------------------------------------------

// The wind gauges, the wind station, the status bar and the flag plates of the picture; the
// World Cup's flag of the competitor goes on top before EndWindOverlay.
void DrawWindOverlay(const JumpScenePicture& picture);
void DrawCompetitorFlag(const JumpScenePicture& picture);
void EndWindOverlay();

// --- Stands and spectators ---------------------------------------------------------------

// The drawing's own copy of the crowd's phase, stepped spectator by spectator as the stands
// are drawn; a picture starts it where its pass found the game's crowd.
extern float crowdPhase;
extern bool crowdPhaseFalling;
void BeginCrowdPicture(const CrowdRipple& start);
// A block under the present modelview: drawn, or what of it could not show left out.
void DrawStandBlock();
// The scene plans its blocks before drawing them: PlanStandBlock under each block's
// modelview in drawing order, then DrawStandBlock for each in the same order, then
// ForgetStandPlan. A part the terrain hides is left out only where no card drawn after it
// could blend over it. Unplanned blocks are only culled against the view.
void PlanStandBlock();
void ForgetStandPlan();
struct BoxSight;
// Whether a card of the planned stands could blend over a box drawn before them; true where
// no stands are planned.
bool StandCardsCouldBlendOver(const BoxSight& box);
// Marks the cells where a card of the planned stands could blend over a box drawn before
// them; false where no stands are planned (any card could).
bool MarkStandCardsOver(const BoxSight& box, ScreenCells& cells);
// Everything a stand block does but its pixels: the crowd's phase moved on by its 210
// spectators, the state a drawn block leaves.
void SkipStandBlock();
void DrawSpectator(int kind);
// The shared phase moved on by one spectator of the kind, as drawing it does.
void StepCrowdPhase(int kind);

// A block is described once, as a table of parts (terrace steps, seat rows, spectator rows)
// from which its plain drawing, its batches and the bounds the culling and the terrain cover
// reason with are all derived. For the tests: the parts' bounds in stand units, and one part
// drawn plainly or as the game sends it.
struct StandPartBounds {
    float low[3], high[3];
};
size_t StandPartCount();
StandPartBounds BoundsOfStandPart(size_t part);
void DrawStandPart(size_t part, bool plain);

// --- Terrain, forest, ground and sky --------------------------------------------------------

// Vertex (i, j) of column i = 0..15 and row j = 0..31 is element 32 i + j, in grid units:
// x = 195 i, z = -97.5 j, and its height.
constexpr int kTerrainColumns = 16;
constexpr int kTerrainRows = 32;
constexpr float kTerrainColumnStep = 195;
constexpr float kTerrainRowStep = 97.5f;
extern float terrainGrid[kTerrainColumns * kTerrainRows][3];
void BuildTerrainGrid();
// The snow plane at the foot of the outrun, drawn before the terrain. What of it the terrain
// ahead covers, where no card drawn before the terrain could blend over it, the rasteriser is
// kept off (cardsFollow: the planned forest and stands are drawn between).
void DrawGroundPlane(bool cardsFollow);
// Set by tests only: the plane drawn whole while every other shortcut stays, so that its
// own can be compared pixel by pixel; and how many planes were cut or left out so far.
extern bool groundPlaneWhole;
extern int groundPlanesCut;
void DrawTerrain();
// The sky sphere, drawn after the terrain: what of it the terrain ahead hides, the rasteriser
// is kept off (every fragment there would fail the depth test).
void DrawSkyDome();
// The sky's faces in pieces of 2 of its 40 stacks by 5 of its 239 slices, each piece's box
// in the coordinates DrawSkyDome is called in: the pieces that can show are sent, the others
// not at all. Each face sent costs the rasteriser its setup in every tile it reaches, whether
// or not any of it passes the depth test, so the pieces are small enough to follow the
// terrain's skyline closely.
constexpr int kSkyBands = 20;
constexpr int kSkySectors = 48;
constexpr int kSkyPieces = kSkyBands * kSkySectors;
void SkyPieceBounds(int piece, float low[3], float high[3]);
// Set by tests only, as for the ground plane: the sky drawn whole; how many were cut so far.
extern bool skyDomeWhole;
extern int skyDomesCut;
void DrawForest();
// The forest stands on the grid: BuildTerrainGrid drops its compiled form.
void DiscardForest();
// The scene plans the forest, under its modelview, before it draws what lies under it:
// MarkForestCardsOver marks the cells where a card of the forest drawn later could blend
// over a box (false where none is planned). ForgetForestPlan once the forest is drawn.
void PlanForest();
void ForgetForestPlan();
bool MarkForestCardsOver(const BoxSight& box, ScreenCells& cells);
// The forest around the hill being shown: tree pairs whose cards would come near its in-run,
// its landing hill with the embankments or its outrun are left out. shiftX and shiftZ are
// how far the hill's terrain placement moves the forest from where the built-in hill has it.
// Nothing is left out around the built-in hill; the forest is planted afresh only when what
// is left out changes.
void LayForestAround(const HillProfile& hill, float shiftX, float shiftZ);
// For the tests: the box of every tree pair planted (forest coordinates), in planting order.
std::vector<StandPartBounds> ForestPairBounds();
// For the tests: the blocks the forest is culled in, each with the box its culling reasons
// with and the boxes of its pairs, in the order their cards are drawn (forest coordinates),
// and one block drawn as the game sends it (none where no lists could be had).
size_t ForestBlockCount();
StandPartBounds BoundsOfForestBlock(size_t block);
std::vector<StandPartBounds> BoundsOfForestBlockPairs(size_t block);
void DrawForestBlock(size_t block);

// What the terrain hides: the scene names the modelview (grid coordinates to eye) that the
// terrain will be drawn under later in the picture, before it draws what the terrain may
// hide, and forgets it once the terrain is drawn. BoxBehindTerrain then tells whether a box
// (in current modelview coordinates) lies behind a hill of the terrain as the eye sees it
// from above, so that the terrain will draw over every pixel the box could make; never
// while plainSceneDrawing is set.
void ExpectTerrainUnderCurrentMatrix();
void ForgetTerrainAhead();
bool BoxBehindTerrain(const float low[3], const float high[3]);
// A box's bounds in grid coordinates, from current modelview coordinates (false while no
// terrain is ahead), and whether a plane across one of the grid's axes parts two of them
// with the eye on the first's side, so that along every line of sight the first comes
// before the second.
struct GridBounds {
    float low[3], high[3];
};
bool BoundsInTerrainGrid(const float low[3], const float high[3], GridBounds& bounds);
bool FirstAlwaysNearer(const GridBounds& first, const GridBounds& second);

// Where a box (in current modelview coordinates) lies: in the terrain's grid, and on screen
// where all of it lies in front of the eye.
struct BoxSight {
    GridBounds bounds{};
    bool onScreen = false;
    ScreenRect screen{};
};
BoxSight SightOfBox(const ViewVolume& volume, const float low[3], const float high[3]);
// Whether a see-through card drawn after a box the terrain hides could blend over a pixel of
// it: not where the box always lies in front of the card (the card is met there first, and
// the terrain covers both), nor where the two have no pixel in common.
bool CardCouldBlendOver(const BoxSight& hidden, const BoxSight& card);
// Marks the cells of the pixels the card could blend over, where it could.
void MarkCardOver(const BoxSight& hidden, const BoxSight& card, ScreenCells& cells);

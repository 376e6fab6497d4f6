// Scene rendering: the shared drawing primitives, the hill built from its profile, the wind
// and status overlay, the stands with their crowd, and the terrain, forest, ground and sky.
#pragma once

// --- Primitives (push and pop around their own geometry; bind no texture) ---------------

void DrawTintedBox(float x, float y, float z, float s, float t, float sideRed, float sideGreen,
                   float sideBlue, float topRed, float topGreen, float topBlue);
void DrawShadedBox(float x, float y, float z, float s, float t);
void DrawUnitQuad();
void DrawUnitQuadTrimmed();
void DrawPlainQuad();
void DrawFigureCard();

// --- Compiled static geometry -----------------------------------------------------------

// Draws through the display list in list, compiling it from draw on first use (list 0);
// parts of the scene that look the same in every frame are drawn this way. Where no list
// can be had, draw runs directly.
void CallCompiled(unsigned& list, void (*draw)());

// Drops a compiled list, so the next CallCompiled compiles it afresh.
void DiscardCompiled(unsigned& list);

// --- Hill -------------------------------------------------------------------------------------

void DrawHill();

// --- Overlay ----------------------------------------------------------------------------------

extern float overlayFlags[5];  // flag index per plate k: 4k..4k+3
void ChooseOverlayFlags();
void DrawWindOverlay();
void DrawCupWindOverlay(int competitor);

// --- Stands and spectators ---------------------------------------------------------------

extern float crowdPhase;
extern bool crowdPhaseFalling;
void DrawStandBlock();
void DrawSpectator(int kind);
void DrawSpectatorRow(int type);
void DrawSeatRow();
void DrawSeat();

// --- Terrain, forest, ground and sky --------------------------------------------------------

// Vertex (i, j) of column i = 0..15 and row j = 0..31 is element 32 i + j, in grid units.
extern float terrainGrid[16 * 32][3];
void BuildTerrainGrid();
void DrawGroundPlane();
void DrawTerrain();
void DrawSkyDome();
void DrawForest();
// The forest stands on the grid: BuildTerrainGrid drops its compiled form.
void DiscardForest();

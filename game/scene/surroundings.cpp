// The hill, overlay, stands and surroundings of the jump scene; still to be drawn. The
// scene frame already calls each of them in its place.
#include "game/scene/scene.h"

float overlayFlags[5]{};
float crowdPhase = 0;
bool crowdPhaseFalling = false;
float terrainGrid[16 * 32][3]{};

void DrawHill() {}
void ChooseOverlayFlags() {}
void DrawWindOverlay() {}
void DrawCupWindOverlay(int) {}
void DrawStandBlock() {}
void DrawSpectator(int) {}
void DrawSpectatorRow(int) {}
void DrawSeatRow() {}
void DrawSeat() {}
void BuildTerrainGrid() {}
void DrawGroundPlane() {}
void DrawTerrain() {}
void DrawSkyDome() {}
void DrawForest() {}

// The jump HUD; still to be drawn. The scene frame already calls it in its place.
#include "game/hud/hud.h"

void DrawJumpHud() {}
void DrawCupJumpHud(int) {}

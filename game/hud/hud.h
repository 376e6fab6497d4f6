// Jump HUD: the marks, distance, points and wind figures written over the jump scene, and in
// the World Cup the competitor's number and name.
#pragma once

void DrawJumpHud();
void DrawCupJumpHud(int competitor);

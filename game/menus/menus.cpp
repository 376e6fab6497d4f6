// The button menus, hill selection and equipment editor screens. The state graph already
// reaches each of them; their pictures are still to be drawn.
#include "game/menus/menus.h"

float menuZoom = 0;
bool menuZoomReturning = false;
float buttonLift[6] = {};
float previewAngle = 0;

void DrawMainMenu() {}
void DrawWorldCupMenu() {}
void DrawOnlineMode() {}
void DrawTrainingMenu() {}
void DrawOptions() {}
void DrawHillSelection() {}
void DrawEquipmentEditor() {}

// Menus: the intro, the button menus, the hill selection and the equipment editor.
#pragma once

// Intro.
extern float introFade;  // logo opacity; the title music starts while it is near 0
extern int introPhase;   // 1 fading in, 2 fading out
extern float introLogoZ;
extern int introClearGrey;

// Shared by every menu-like screen.
extern float menuZoom;
extern bool menuZoomReturning;
extern float buttonLift[6];  // slots 1..5 (index 0 unused)

// Equipment editor preview.
extern float previewAngle;

void DrawIntro();
void DrawMainMenu();
void DrawWorldCupMenu();
void DrawOnlineMode();
void DrawTrainingMenu();
void DrawOptions();
void DrawHillSelection();
void DrawEquipmentEditor();

// A left click in the equipment editor: Back, or a swatch; then writes the six files.
void EquipmentClick();
void WriteEquipmentFiles();

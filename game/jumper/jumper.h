// SPDX-License-Identifier: GPL-3.0-or-later
// Jumper model: the articulated figure in its equipment colours, its pose animation, the
// fall detection and the judges' style marks.
#pragma once

// Equipment, re-read from the six equipment files on every draw of the figure.
// Colours 1..6: red, orange, yellow, green, blue, white; skis 1..4.
extern int helmetColour, sleevesColour, glovesColour, trousersColour, bootsColour, skiModel;

// Set while the editor's last save failed: the variables hold the player's choice for the
// rest of the run and the files are not read over them until a save succeeds.
extern bool equipmentUnsaved;

inline constexpr const char* kHelmetFile = "data/helm.zqd";
inline constexpr const char* kSleevesFile = "data/rekawy.zqd";
inline constexpr const char* kGlovesFile = "data/rekawice.zqd";
inline constexpr const char* kTrousersFile = "data/spodnie.zqd";
inline constexpr const char* kBootsFile = "data/buty.zqd";
inline constexpr const char* kSkisFile = "data/narty.zqd";

// The five judges' marks; not reset between jumps.
extern float judgeMarks[5];

// Reads the equipment, advances the pose once and draws the figure at the current matrix.
void DrawJumper();

// Switches for jumps played again from a recording. While equipmentHeld is set DrawJumper
// keeps the equipment variables as they are instead of reading the files (a replay shows
// the equipment it was jumped in); while poseOnly is set it advances the pose and draws
// nothing (a recorded jump run ahead of time for the ghost).
extern bool equipmentHeld;
extern bool poseOnly;

// Set while the figure goes into a picture nobody sees: the pose advances and every state
// is set as usual, only the spheres and cylinders are not sent. The skis are, and they set
// the normal and texture coordinate the figure leaves current.
extern bool figureUnseen;

// The figure at its present pose, nothing advanced and no file read, every part lit and
// see-through at the given alpha: the ghost of a recorded jump.
void DrawSeeThroughFigure(float alpha);

// The figure standing at the top of the in-run before the run starts.
void DrawWaitingJumper();

// Reads the six equipment files into the variables above (unless equipmentUnsaved).
void ReadEquipment();

// The six equipment values in file order (helmet, sleeves, gloves, trousers, boots, skis),
// taken and put back together by whatever shows a figure in other equipment for a while.
void GetEquipment(int (&values)[6]);
void SetEquipment(const int (&values)[6]);

// The pose ramps, fall detection, landing pitch lookup and marks; once per DrawJumper.
void AdvanceJumperPose();
void RollTelemarkMarks();
void RollTwoFootMarks();
void RollFallMarks();

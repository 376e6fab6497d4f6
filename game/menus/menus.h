// SPDX-License-Identifier: GPL-3.0-or-later
// Menus: the intro, the button menus, the hill selection and the equipment editor, the World
// Cup's competitor list and standings, and the menu frame and Back button that the other
// menu-like screens reuse.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "game/scene/scene.h"
#include "game/settings/game_options.h"

struct KeptReplay;

// Intro.
extern float introFade;  // logo opacity; the title music starts while it is near 0
extern int introPhase;   // 1 fading in, 2 fading out
extern float introLogoZ;
extern int introClearGrey;

// Shared by every menu-like screen.
extern float menuZoom;  // depth shift of the drifting background, 0 to about 2.2
extern bool menuZoomReturning;
extern float buttonLift[6];  // slots 1..5 (index 0 unused); the Back buttons use slot 3

// Equipment editor preview.
extern float previewAngle;

// Puts the intro, the background drift and the editor's preview back to their start values
// (every jump reset does).
void ResetMenuScreens();

void DrawIntro();
void DrawMainMenu();
void DrawWorldCupMenu();
void DrawOnlineMode();
void DrawTrainingMenu();
void DrawOptions();
void DrawHillSelection();
// The hills below the built-in one: kHillRowsShown rows from hillListScroll on. The installed
// hill whose name is under the cursor (-1 for none), the "MORE HILLS" line that scrolls them
// by one row, and the scroll.
constexpr int kHillRowsShown = 6;
constexpr int kHillRowHeight = 36;
extern int hillListScroll;
int HillRowUnderCursor();
bool HillListMoreUnderCursor();
void ScrollHillList();
void DrawEquipmentEditor();

// The kept replays (GameState 43): opened from the hill selection's "KEPT REPLAYS" line, which
// is there once a replay has been kept. The list is read when the screen opens; the wheel
// scrolls it, a click on a row plays that replay (the row under the cursor, an index into
// ListedReplays(), -1 for none).
void DrawReplayList();
void OpenReplayList();
void ReplayListClick();
void ScrollReplayList(int rows);
int ReplayRowUnderCursor();
extern int replayListScroll;
const std::vector<KeptReplay>& ListedReplays();
bool ReplayListLinkUnderCursor();
void DrawReplayListLink();

// A left click in the Options screen: a choice takes effect and is saved at once.
void OptionsClick();
extern bool optionsSaveFailed;  // the last choice could not be written
extern int optionsSaveError;    // and the errno that says why

// Rows from the top: 0 speed, 1 language, 2 detail, 3 hints, 4 ghost, 5 World Cup opponents,
// 6 records shown;
// choices from the left (the switches: 0 on, 1 off). The middle of a choice's text in client
// pixels, for scripted clicks.
struct OptionsChoicePlace {
    int x, y;
};
OptionsChoicePlace OptionsChoiceAt(int row, int choice);

// The column at the right of the Options screen: 0 the display (choices 0 full screen at
// 1024 x 768, 1 full screen at the desktop's size, 2 a resizable window), 1 the music's,
// 2 the effects' and 3 the wind and in-run loops' volume (choices 0 to 10).
OptionsChoicePlace OptionsSideChoiceAt(int row, int choice);
// The shell's switch of the running window to a display choice; false where it cannot be
// done now (the choice then takes effect at the next start). Null: never at once.
extern bool (*displaySwitch)(DisplayChoice choice);
extern bool displayAtNextStart;  // the last display choice waits for the next start
// Hands the options' three volumes to the sound engine (at start and on every change).
void ApplyVolumeOptions();

// A left click in the equipment editor: Back, or a swatch; then writes the six files.
void EquipmentClick();
void WriteEquipmentFiles();
extern int equipmentSaveError;  // why the last save failed (equipmentUnsaved), as errno

// --- The menu frame, for every menu-like screen ---------------------------------------------

// The menus' textured unit quad (DrawUnitQuad with the picture bound), drawn for what shows:
// an opaque picture without blending where that writes the same bytes, a picture mostly cut
// away by the alpha test only over the screen tiles its visible texels reach. Set
// plainMenuDrawing to draw every quad whole as DrawUnitQuad does; the pixels are the same.
// menuPixelsCut counts the pixels of quads left out so far.
extern bool plainMenuDrawing;
extern long menuPixelsCut;
void DrawMenuQuad(GLuint texture);
// Whether the picture, in the present state, is opaque and drawn at full alpha, so that
// blending changes none of its fragments (but where polygon smoothing lowers their alpha).
bool MenuQuadOpaqueAtFullAlpha(GLuint texture);

// A textured unit quad as a screen places it under the current matrices: translated, then
// scaled, flat in depth. DrawPlacedMenuQuad draws it with DrawMenuQuad.
struct PlacedMenuQuad {
    GLuint texture;
    float x, y, z, sx, sy;
};
void DrawPlacedMenuQuad(const PlacedMenuQuad& quad);

// Window boxes that together are the viewport less the screen tiles a placed quad in front,
// under the current matrices, covers whole with texels of alpha 255 (one empty box where it
// covers every tile); none where that is not known or no tile is covered, or while a scissor
// is set or plainMenuDrawing is. A layer that the quad hides wherever it covers (drawn after
// it and behind it, or before it without depth with the quad at full alpha after) needs
// drawing only within them. Less also the tiles where the quad in front is wholly clear (the
// alpha test cuts all of it away there) and the quads `behind` it cover every pixel between
// them: the caller vouches that each of those writes its own colour wherever it is drawn (an
// opaque picture at full alpha, unsmoothed) and that the first to reach a pixel passes the
// depth test, so that a layer drawn before all of them without depth is hidden there too.
// DrawWithinBoxes calls draw under each box as the scissor (once, unscissored, for none).
std::vector<PixelBox> BoxesOutsideOpaqueQuads(const PlacedMenuQuad& front,
                                              const std::vector<PlacedMenuQuad>& behind);
void DrawWithinBoxes(const std::vector<PixelBox>& boxes, const std::function<void()>& draw);
// Drawing state is set as each step needs it and not restored, as everywhere in the game.

// Viewport, projection, clears, white clear colour for the next frame, the texture
// environment (GL_REPLACE or GL_MODULATE), the fixed menu camera, blending and alpha test.
void BeginMenuFrame(GLint textureMode);

// The panel picture in front of everything but the lifted buttons.
void DrawMenuPanel(float alpha);

// The game's title, multiplied onto what is behind it.
void DrawMenuTitle();

// Moves the background's depth by step x speedFactor towards 2.2, then back below 0, and
// so on; the direction is kept in menuZoomReturning.
void AdvanceMenuZoom(double step);

// Advances the drift and draws background picture menuBackgroundPick[entry]. Quads given as
// drawn next in front of it (pictures drawn in the present state, behind the panel) hide it
// where their texels are opaque and the panel is clear, and it is left out there.
void DrawMenuBackground(int entry, double step, const std::vector<PlacedMenuQuad>& next = {});

// The translucent blue pane over the background of the hill selection, the editor, the
// options and the competitor lists.
void DrawMenuVeil();

// The background under the veil, both drawn over whatever depth is there, then the panel at
// full alpha with the depth test on (as the World Cup's tables and the editor draw them).
// Where that gives the same bytes the veil is folded into the background, one pass instead
// of two (unless plainMenuDrawing is set); menuVeilsFolded counts those frames.
// Quads given as drawn next behind the panel (opaque pictures in white, in the state the
// backdrop leaves) hide the backdrop where the panel is clear, and it is left out there.
extern long menuVeilsFolded;
void DrawVeiledBackdrop(int entry, double step, const std::vector<PlacedMenuQuad>& next = {});

// The whole frame of a button menu: BeginMenuFrame, panel, title if asked, background.
struct MenuFrameLook {
    GLint textureMode;
    float panelAlpha;
    bool title;
    int backgroundEntry;  // index into menuBackgroundPick
    double driftStep;     // per frame at speed 1
};
// The buttons drawn next may be given, as DrawMenuBackground takes them.
void DrawMenuFrame(const MenuFrameLook& look, const std::vector<PlacedMenuQuad>& next = {});
// DrawMenuFrame and the veil after it (the hill selection, the options, the kept replays and
// the online board), the veil folded into the background as DrawVeiledBackdrop folds it.
void DrawVeiledMenuFrame(const MenuFrameLook& look);

// Sets the button colour (white when hovered, light grey otherwise) and moves the slot's
// lift one step towards the viewer or back; returns the lift to draw with.
float StepButtonLift(int slot, bool hovered);
void SetMenuButtonColour(bool hovered);

// A button of the right-hand column: slot 1..5 from the top, at a lift.
PlacedMenuQuad MenuButtonQuad(int slot, GLuint texture, float lift);
void DrawMenuButton(int slot, GLuint texture, bool hovered);

// The Back button at the bottom right, sharing slot 3's lift.
bool MenuBackButtonHovered();
void DrawMenuBackButton();

// --- The World Cup's tables -------------------------------------------------------------------

// The frames of GameState 23 (every entry of the files) and 211 (competitorCount rows with
// distance and points). Both re-read the roster files every frame.
void DrawCompetitorList();
void DrawStandings();

// With computer opponents, a click on the standings' headings sorts the rows by points and
// the next click puts them back in roster order.
extern bool standingsSortedByPoints;

// The competitor list and the standings scroll by whole rows with the mouse wheel; the first
// page (offset 0) is the table as it always was.
extern int tableScrollRows;
void ScrollTables(int rows);
bool StandingsHeadingClicked();

// The standings' screen set-up (the menus' frame in a matrix push the screen pops, the drifting
// background under its veil, the panel) and a row's flag and bar, for tables drawn like it.
void BeginStandingsScreen();
void DrawStandingsRowBehindText(int row, int flagIndex);

// --- The World Cup season's tables (the season itself is in game/competition/) ---------------

// GameState 212: the standings of the season's competition just jumped, with each place's
// World Cup points. GameState 24: the season's standings so far, its next competition and a
// new season; a season file that could not be read is named there.
void DrawSeasonResults();
void DrawSeasonMenu();
enum class SeasonMenuAction { None, NextCompetition, NewSeason };
SeasonMenuAction SeasonMenuActionUnderCursor();
// The middle of an action's text in client pixels, for scripted clicks.
OptionsChoicePlace SeasonActionPlace(SeasonMenuAction action);
// A season under way is replaced only by a second click on "New season", which asks first.
extern bool seasonRestartAsked;
// Both tables scroll by whole rows with the mouse wheel, from 0 (the first page).
extern int seasonScrollRows;
void ScrollSeasonTables(int rows);

// --- The online screens (game/online/ keeps the state and talks to the server) --------------

void DrawOnlineModeStatus();  // over the online-mode screen's frame
void OnlineModeClick();       // Join (slot 1) and Competitors (slot 2)
void DrawOnlineCompetitors();
void OnlineCompetitorsClick(
    bool asGhost);  // a row: left plays its jump, right flies it as the ghost
void ScrollOnlineBoard(int rows);

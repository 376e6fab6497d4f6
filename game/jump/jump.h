// SPDX-License-Identifier: GPL-3.0-or-later
// Jump simulation: the hill profiles, the jump state with its reset and the wind, the
// per-step physics, the controls, the pose animation with the fall detection and the
// judges' marks, the camera's choice of view, distance and points, the crowd's ripple, the
// session's results, and one pass of the jump scene with what its picture shows.
//
// Nothing here draws, and nothing here reads what was drawn: the drawing takes the pictures
// a pass leaves (JumpScenePicture) and changes no state of the jump.
//
// Coordinates are metres: z along the hill axis growing downhill with the take-off edge at
// z = 0, y up, x lateral with the hill symmetric about x = 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// --- Hill profiles ----------------------------------------------------------------------------

struct HillProfile {
    float inrunY[13];  // in-run points: 0 back of the platform, 1 start, 11 take-off edge
    float inrunZ[13];
    float landingY[12];  // landing points: 0 at the edge, 10..11 the flat outrun
    float landingZ[12];
    float landingHalfWidth[12];
};

extern HillProfile currentHill;             // the working copy every reader uses
extern const HillProfile hillCatalogue[2];  // both entries hold the same hill
extern const float inrunLeanTable[10];      // body lean per in-run segment 1..10, degrees
extern int32_t landingSegmentLength[11];    // whole-metre lengths of landing segments 0..10

// Copies catalogue entry 0 or 1 into currentHill; any other index changes nothing.
void LoadHill(int index);

// Half-open segment test: z_a <= z < z_b. Every step asks it of every segment several times,
// so it is inline.
inline bool InrunSegmentContains(int k, float z) {  // segment k = 1..10 of the in-run
    return currentHill.inrunZ[k] <= z && z < currentHill.inrunZ[k + 1];
}
inline bool LandingSegmentContains(int i, float z) {  // segment i = 0..10 of the landing hill
    return currentHill.landingZ[i] <= z && z < currentHill.landingZ[i + 1];
}

// Sets profileSlope and profileIntercept of the jump state to the line through a segment.
void SetInrunSegmentLine(int k);
void SetLandingSegmentLine(int i);

// Fills landingSegmentLength from currentHill.
void ComputeLandingSegmentLengths();

// --- Hill files -------------------------------------------------------------------------------
//
// Every hill the game offers is a text file hills/NAME.hill (NAME of a-z, 0-9 and '-'):
//
//   valtrand-hill 1
//   label AUSTRIA K 190          the name shown, and the key of the hill's records
//   country AUT                  three capital letters: the flag and the map of the country
//   map 0.62 0.58                place on the map of Europe, 0..1 across and down
//   k 190                        K point and hill size, metres along the landing profile
//   hs 190
//   inrun 0 -69 69               13 lines: index, z, y
//   landing 0 0 24 6             12 lines: index, z, y, half-width
//   stands 15 6.5 25 13 20 20    stand rows: outward and up from the outrun's edge (first and
//                                second row), first block and spacing along the outrun
//   ground -60.5                 height of the snow plane
//   terrain -575 -175 1530       where the hilly terrain and the forest are placed
//   sky 150                      height of the centre of the sky dome
//   tower 50                     length of the pillars under the in-run
//
// Blank lines and lines starting with '#' are skipped. The built-in hill is compiled in and
// also written as hills/austria-k190.hill; it cannot be changed through its file.

struct HillPlacement {
    float standsOut[2] = {15, 25};   // first and second row, outward from the outrun's edge
    float standsUp[2] = {6.5f, 13};  // and up from the outrun
    float standsFirst = 20, standsStep = 20;  // along the outrun from its start
    float groundY = -60.5f;
    float terrain[3] = {-575, -175, 1530};  // the forest stands on it, at the same x and z
    float skyY = 150;
    float towerHeight = 50;
};

struct HillEntry {
    std::string name;   // file name without ".hill"
    std::string label;  // shown, and the key of records and replays
    std::string country;
    float mapX = 0, mapY = 0;
    float kPoint = 0, hillSize = 0;
    HillProfile profile{};
    HillPlacement placement;
    bool builtIn = false;  // measured and scored by the built-in hill's own formulas
};

inline constexpr const char* kHillFolder = "hills";
inline constexpr const char* kBuiltInHillName = "austria-k190";

// The built-in hill as compiled in.
HillEntry BuiltInHill();

// Reads one hill file's text. On a refusal returns false with the line (0 for the file as a
// whole) and the reason.
bool ReadHillText(const std::string& text, HillEntry& hill, int& line, std::string& reason);
// The text of a hill file that ReadHillText reads back to the same values.
std::string HillText(const HillEntry& hill);

// The hills the game offers: the built-in hill first, then every readable file of the
// folder by K point and name. Each refused file leaves one message "FILE:LINE: REASON" in
// hillProblems.
extern std::vector<HillEntry> installedHills;
extern std::vector<std::string> hillProblems;
void ReadInstalledHills(const char* folder);
// The installed hill with this label, or null.
const HillEntry* FindInstalledHill(const std::string& label);

// The installed hill the jump is on (0, the built-in hill, at start and in the classic World
// Cup). ChooseHill makes entry index the current hill and, when that changes the hill, puts
// the jumper at its start with a reset; an index out of range chooses the built-in hill.
extern int currentHillEntry;
const HillEntry& CurrentHillEntry();
void ChooseHill(int index);

// --- Jump state -------------------------------------------------------------------------------

// Everything ResetJump puts back; the member initialisers are the reset values, except
// posZ and posY, which the reset reads from currentHill.
struct JumpState {
    // Position and motion (moved by the physics).
    float posZ = 0;
    float posY = 0;
    float posX = 0;
    float groundY = 0;
    float groundZ = 0;  // in-run law position under the jumper, for the distance
    float jumpClock = 0;
    float inrunSpeed = 0;
    float inrunAcceleration = 1.0f;
    float flightSpeed = 0;
    float takeoffZ = 0;
    float takeoffY = 0;
    float profileSlope = -0.65f;
    float profileIntercept = 0;
    float gravity = 9.81f;
    bool moving = true;

    // Flight posture (mouse and wind; the physics).
    float bodyAngle = 0;
    float bodyFactor = 0;
    float postureSink = 0;
    float landingSink = 0;
    float angleStepUp = 2.0f;
    float angleStepDown = 2.0f;

    // Phase flags (the controls set them; the pose animation clears the ramps).
    bool readyToStart = true;
    bool windStarted = false;
    bool runStarted = false;
    bool inrunActive = false;
    bool crouchRamping = false;
    bool airborne = false;
    bool takeoffRamping = false;
    bool inFlight = false;
    bool twoFootLanding = false;
    bool twoFootRamping = false;
    bool telemarkLanding = false;
    bool telemarkRamping = false;
    bool fallen = false;
    bool fallRamping = false;
    bool landingDone = false;
    bool armSwingReturning = false;
    bool armSwingPending = true;
    bool landSoundPending = true;

    // Pose of the figure (the pose animation; landSlope and inrunLean also the physics).
    float crouchPose = 0;
    float takeoffPose = 0;
    float landingPose = 0;
    float armSwing = 0;
    float telemarkPose = 0;
    float telemarkArms = 0;
    float fallPose = 0;
    float landSlope = 0;
    float landingBodyPitch = 0;
    float shadowPitch = 20;
    float inrunLean = 0;

    // Drawing lifts of the simulated jumper.
    float inrunRaise = 0;
    float flightRaise = 0;
    float fallSink = 0;

    // Camera orbit, radians.
    float cameraOrbitAngle = 0;

    // Results.
    int32_t distanceSum = 0;
    float jumpPoints = 0;
};

extern JumpState jump;

// Survive ResetJump: the wind walks on from jump to jump, and the wind term of the last
// simulated flight step stays.
extern float windEffect;
extern float wind1, wind2, wind3;  // whole numbers, tenths of m/s, upper/middle/lower section
extern int32_t windStep1, windStep2, windStep3;

// Puts the jump back to its start; advances the wind.
void ResetJump();

// Called at the end of every ResetJump when set: the shell starts the menus over there, so
// leaving a jump always shows them from the beginning.
extern void (*afterJumpReset)();

// How many times ResetJump has run: a recording of a jump knows its jump has ended when
// the count moves on.
extern uint32_t jumpResets;

// Called by ResetJump: the wind's random walk.
void AdvanceWind();

// Called once after the random generator is seeded.
void InitWind();

// The integer formulas on one random number (0..32767): a reset's wind step (-2..1) and
// a start-up step (-5..4); and a wind after adding its step with the soft pull of one unit
// back towards -50..50.
int WindStepFromRandom(int r);
int InitialWindStepFromRandom(int r);
float SoftLimitedWind(float wind, int32_t step);

// Puts the jumper at the start of the in-run of currentHill (program start and reset).
void PlaceJumperAtStart();

// --- Physics ---------------------------------------------------------------------------------

// The jumper as the scene shows it after a step: the shadow's figure and the figure itself
// each advance the pose once as they are placed (the shadow's only past the knoll), so a
// step past the edge advances it twice. Each view is the state where the drawing reads it.
struct FigureView {
    bool shown = false;
    JumpState placement;  // what places and tilts the figure (or the shadow)
    JumpState pose;       // what bends it: after its pose advance
    int equipment[6] = {};
};
struct SimulatedJumperViews {
    float x = 0, y = 0, z = 0, groundHeight = 0;  // where the step put the figure
    FigureView shadow;
    FigureView figure;
};

// One simulation step, then what the shadow and the figure do to the state as they are
// placed at the new position (views, when given, keeps what each of them shows).
void StepJump(SimulatedJumperViews* views = nullptr);
// The steps until the flight, as it goes now, first meets the landing hill, in calm air and
// with the body as it is; kNoTouchdown when it would not within that many. Scripted jumps
// (the hill checks, the hill plotter) choose their landing by it.
constexpr int kNoTouchdown = 4000;
int StepsToTouchdown(float jumpTimePerStep);

// What placing the shadow and the figure at (x, y, z) does: the pose advances, the drawing
// lifts and the fall's sink move on, the equipment is read.
void StepSimulatedJumper(float x, float y, float z, float groundHeight,
                         SimulatedJumperViews* views);

// The figure standing at the top of the in-run before the run starts: the equipment read and
// the pose advanced once, as placing it does.
void StepWaitingJumper(FigureView* view);

// --- World Cup progress -----------------------------------------------------------------------

// The results table has room for this many competitors whatever the roster files hold.
constexpr int kRosterSize = 100;

// Never reset during a run.
extern float currentCompetitor;  // whole number; readers truncate
extern bool worldCupFinished;
extern int32_t competitorCount;

// Called at the end of every click of the jump controls; moves to the next competitor once
// the jumper lies on the ground after a landing or fall in the World Cup.
void AdvanceWorldCup();

// Called after the reset that brings the next competitor to the top, before anything of his
// jump is recorded: the computer opponents choose their start there.
extern void (*afterWorldCupAdvance)();

// --- Controls ---------------------------------------------------------------------------------

extern int windClicks;  // clicks towards the wind; survives ResetJump

void OnJumpLeftClick();
void OnJumpRightClick();
void OnJumpMouseMove(int dy);

// Whether a mouse move would turn the jumper now (in flight, no landing chosen, aloft).
bool MouseMoveTurnsJumper();

// --- Camera -----------------------------------------------------------------------------------

// The orbit angle moves on once per picture of the jump scene.
void AdvanceCameraOrbit();

// Where view 1..8 puts the eye and what it looks at, for the jumper's present position and
// the orbit angle a (radians). The up vector is always +y.
struct CameraLook {
    float eye[3];
    float centre[3];
};
CameraLook ChooseCameraLook(int view, float a);
CameraLook ChooseCameraLook(const JumpState& state, int view, float a);
int SelectedCameraView();  // the set flag of cameraView

// --- Distance and points ------------------------------------------------------------------

void AccumulateDistance();
int ShownDistance();                   // whole metres from distanceSum
float ScoreJump(float d, float base);  // base: 228 training, 60 World Cup
constexpr float kTrainingPointsBase = 228;
constexpr float kWorldCupPointsBase = 60;

// The hills from files are measured as ski jumping measures: along the landing profile from
// the edge to where the jumper first touches the snow, rounded down to half metres; and
// scored from the hill's K point and size.
float ProfileDistance(const HillProfile& hill, float z);     // metres along the profile
float MeasuredHalfMetres(const HillProfile& hill, float z);  // the same in whole half metres
float MetreValue(const HillEntry& hill);  // 2.0 normal, 1.8 large, 1.2 flying hill
float PointsAtK(const HillEntry& hill);   // 60, or 120 on a flying hill
float ScoreHillJump(const HillEntry& hill, float distance);  // with the judges' marks
// Where the jumper first touched the snow past the edge in this jump (-1 before); set by the
// scene pass, cleared by the reset.
extern float touchdownZ;
// The jump's distance as the hill measures it: whole metres on the built-in hill, half metres
// along the profile on the others.
float JumpDistance();
// The points of the jump so far as its hill scores them (World Cup or training base on the
// built-in hill).
float JumpPoints(bool worldCup);

// --- Pose animation, fall detection and marks ---------------------------------------------------

// The five judges' marks; not reset between jumps.
extern float judgeMarks[5];

// The pose ramps, fall detection, landing pitch lookup and marks; once per placing of the
// figure.
void AdvanceJumperPose();
void RollTelemarkMarks();
void RollTwoFootMarks();
void RollFallMarks();

// --- Equipment ----------------------------------------------------------------------------------

// Equipment, re-read from the six equipment files every time the figure is placed.
// Colours 1..6: red, orange, yellow, green, blue, white; skis 1..4.
extern int helmetColour, sleevesColour, glovesColour, trousersColour, bootsColour, skiModel;

// Set while the editor's last save failed: the variables hold the player's choice for the
// rest of the run and the files are not read over them until a save succeeds.
extern bool equipmentUnsaved;

// Set while a recording is played again: the figure keeps the equipment it was jumped in
// instead of reading the files.
extern bool equipmentHeld;

inline constexpr const char* kHelmetFile = "data/helm.zqd";
inline constexpr const char* kSleevesFile = "data/rekawy.zqd";
inline constexpr const char* kGlovesFile = "data/rekawice.zqd";
inline constexpr const char* kTrousersFile = "data/spodnie.zqd";
inline constexpr const char* kBootsFile = "data/buty.zqd";
inline constexpr const char* kSkisFile = "data/narty.zqd";

// Reads the six equipment files into the variables above (unless equipmentUnsaved).
void ReadEquipment();

// The six equipment values in file order (helmet, sleeves, gloves, trousers, boots, skis),
// taken and put back together by whatever shows a figure in other equipment for a while.
void GetEquipment(int (&values)[6]);
void SetEquipment(const int (&values)[6]);

// --- The crowd ------------------------------------------------------------------------------

// The spectators in the stands share one phase that every spectator drawn moves on by its
// kind's own step, up from 0 to 4 and down again, so the crowd ripples as a picture is
// drawn. The drawing steps its own copy from the phase a picture starts with; the game's
// own moves on by the whole crowd once per picture at the highest detail.
struct CrowdRipple {
    float phase = 0;
    bool falling = false;
};
extern CrowdRipple crowd;

constexpr int kSpectatorKinds = 7;
constexpr int kStandRows = 10;         // rows of spectators in a block, 1..10
constexpr int kStandBlocks = 10;       // blocks beside the outrun
constexpr int kSpectatorsPerRow = 21;  // three groups of seven

// The kind (1..7) of the spectator at place 0..6 of a group in row n (1..10), or in a row of
// type 1..3.
int SpectatorKind(int row, int place);
int SpectatorKindOfType(int type, int place);
// Types 2, 1, 3, 1, 2, 1, 2, 1, 3, 1 for rows 1..10.
int SpectatorRowType(int row);

// One spectator of the kind moves the ripple on (kinds outside 1..7 move nothing).
void StepCrowdRipple(CrowdRipple& ripple, int kind);
// A block's 210 spectators in drawing order.
void StepStandBlockCrowd(CrowdRipple& ripple);
// The whole crowd of one picture: every block.
void StepCrowdOfStands(CrowdRipple& ripple);

// --- Flags after the landing ----------------------------------------------------------------

extern float overlayFlags[5];  // flag index per plate k: 4k..4k+3
// Drawn once at start-up, after the wind.
void ChooseOverlayFlags();

// --- The session's results --------------------------------------------------------------------

// A training jump's result, kept for the session (the last five).
struct TrainingResult {
    int distance;
    float points;
};
constexpr int kTrainingResultCount = 5;
extern TrainingResult trainingResults[kTrainingResultCount];  // oldest first
extern int trainingResultCount;

// Called by the click that ends a training jump; a jump that never passed the edge is not
// kept.
void RememberTrainingJump();
std::vector<TrainingResult> SessionResultsBestFirst();

// --- How the jump ended ------------------------------------------------------------------------

// What a player is told about the end of a jump.
enum class JumpEnding {
    None,             // still on the way, or waiting at the top
    TwoFooted,        // landed with the left click
    Telemark,         // landed with the right click
    FallNoTakeoff,    // slid over the edge without the take-off click
    FallNoLanding,    // took off, touched the snow with no landing chosen
    FallLateLanding,  // as above, with the landing click just after the touch
};

// Facts of the jump that JumpState does not keep, put back by ResetJump (which first moves
// the jump's ending to previousJumpEnding). The controls and the fall detection fill them.
struct JumpOutcome {
    bool tookOff = false;
    float takeoffSpeed = 0;  // along the in-run at the take-off click, metres per jump second
    bool fallSeen = false;   // the fall detection has fired once
    float fallClock = 0;     // jumpClock when it did
    bool lateLandingClick = false;
};
extern JumpOutcome jumpOutcome;
extern JumpEnding previousJumpEnding;  // of the jump before the present one; survives resets

JumpEnding EndingOf(const JumpState& state, const JumpOutcome& outcome);

// A landing click this long after the touch (in jump seconds) is named late rather than
// missing: the player meant to land.
constexpr float kLateLandingWindow = 0.6f;

// The result stands: the jumper lies on the snow past the edge, no landing or fall ramp rolls
// the marks any more, and the snow ahead only flattens (or the jumper has stopped), so the
// flight cannot lift off it again and add to the distance.
bool ResultSettled(const JumpState& state);
// The jump has ended on the snow past the edge but its result does not stand yet: the click
// that ends the jump waits for it while settled results are on.
bool ResultStillRolling(const JumpState& state);

// The distance and points of the jump as they stand now, scored from the present marks.
int ResultDistance();
float ResultPoints(bool worldCup);

// --- One pass of the jump scene -----------------------------------------------------------------

enum class JumpSceneVariant { Training, WorldCup };

// Everything one picture of the jump scene shows, as the pass left it at each point the
// picture looks: the camera, the overlay and the HUD see the state before the jump's step
// (with the orbit moved on and the landing scored), the jumper the views of the step. The
// World Cup and the recorder add what they know (the competitor, the records, the ghost).
struct JumpScenePicture {
    JumpSceneVariant variant = JumpSceneVariant::Training;
    int competitor = 0;
    bool unseen = false;  // cleared away by the next picture of the frame

    // Before the step.
    JumpState scene;
    float judgeMarks[5] = {};
    float wind[3] = {};
    int windClicks = 0;
    int gameState = 0;
    int cameraView = 1;
    CrowdRipple crowd;    // as the stands start drawing
    bool landed = false;  // on the ground past the edge: the figures are shown
    int shownDistance = 0;
    HillPlacement placement;     // where the scenery stands around the hill
    float measuredDistance = 0;  // half metres, on the hills from files
    bool measuredHill = false;   // the jump is on a hill from a file
    float points = 0;
    bool hints = false;

    // How the jump ends and whether its result stands (after the step); the take-off speed
    // along the in-run in km/h, frozen at the take-off click.
    JumpEnding ending = JumpEnding::None;
    JumpEnding previousEnding = JumpEnding::None;
    bool settled = false;
    int settledDistance = 0;
    float settledPoints = 0;
    bool endingClickWaits = false;  // settled results on and the marks still rolling
    bool tookOff = false;
    float takeoffKmh = 0;

    // The jumper: stepped once the run has started, waiting at the top before.
    bool stepped = false;
    SimulatedJumperViews jumper;
    FigureView waiting;

    // The session's results, for the hints in training.
    int sessionCount = 0;
    TrainingResult session[kTrainingResultCount] = {};

    // Filled by the World Cup.
    bool competitorKnown = false;  // inside the roster
    char firstName[12] = {};
    char surname[16] = {};
    int flagIndex = -1;
    bool computerJumps = false;
    int competitorCount = 0;

    // Filled by the recorder: the records line, the replay's note and the ghost.
    bool replaying = false;
    bool recordKnown = false;
    int recordDistance = 0;
    bool newRecord = false;
    bool recordsShown = true;
    int noteFrames = 0;
    bool noteSaved = false;
    int noteError = 0;  // errno of the failed save the note tells of
    std::string savedPath;
    bool ghostShown = false;
    bool ghostWaiting = false;
    JumpState ghost;
    int ghostEquipment[6] = {};
};

// The pictures the last frame step took, in drawing order (the World Cup takes two); the
// recorder empties the list as a frame of a jump scene begins.
extern std::vector<JumpScenePicture> jumpScenePictures;

// Cleared while a jump is flown again with nobody watching: the passes then take no pictures
// (the World Cup's results still come through a scratch picture).
extern bool jumpScenePicturesTaken;

// Passes of the jump scene run so far: the recorder tells by it between which passes of a
// frame the computer's messages came.
extern uint32_t jumpScenePasses;

// One pass of the jump scene: the camera's orbit, the crowd, the HUD's scoring, then the
// jump's step (once the run has started) or the waiting figure; appends its picture.
JumpScenePicture& StepJumpScene(JumpSceneVariant variant, int competitor, bool unseen);

// The HUD's scoring of a pass alone, and the picture of the state it leaves, with neither the
// orbit, the crowd nor the jump moved on: for the drawing's own tests.
JumpScenePicture ScoredJumpScenePicture(JumpSceneVariant variant, int competitor);

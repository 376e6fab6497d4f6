// SPDX-License-Identifier: GPL-3.0-or-later
// Jump simulation: the hill profiles, the jump state with its reset and the wind, the
// per-step physics, the controls, the camera, the jump scene frame, distance and points.
//
// Coordinates are metres: z along the hill axis growing downhill with the take-off edge at
// z = 0, y up, x lateral with the hill symmetric about x = 0.
#pragma once

#include <cstdint>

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

// Half-open segment test: z_a <= z < z_b.
bool InrunSegmentContains(int k, float z);    // segment k = 1..10 of the in-run
bool LandingSegmentContains(int i, float z);  // segment i = 0..10 of the landing hill

// Sets profileSlope and profileIntercept of the jump state to the line through a segment.
void SetInrunSegmentLine(int k);
void SetLandingSegmentLine(int i);

// Fills landingSegmentLength from currentHill.
void ComputeLandingSegmentLengths();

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

// One simulation step, then the shadow and the figure at the new position.
void StepJump();
void DrawSimulatedJumper(float x, float y, float z, float groundHeight);

// --- Controls ---------------------------------------------------------------------------------

extern int windClicks;  // clicks towards the wind; survives ResetJump

void OnJumpLeftClick();
void OnJumpRightClick();
void OnJumpMouseMove(int dy);

// Whether a mouse move would turn the jumper now (in flight, no landing chosen, aloft).
bool MouseMoveTurnsJumper();

// --- Camera -----------------------------------------------------------------------------------

// Multiplies the chosen view's look-at onto the current matrix; turns the orbit on.
void UpdateCamera();

// Where view 1..8 puts the eye and what it looks at, for the jumper's present position and
// the orbit angle a (radians). The up vector is always +y.
struct CameraLook {
    float eye[3];
    float centre[3];
};
CameraLook ChooseCameraLook(int view, float a);
int SelectedCameraView();  // the set flag of cameraView

// --- Scene frame ------------------------------------------------------------------------------

enum class JumpSceneVariant { Training, WorldCup };

// One complete picture of the jump; after the start click it also advances the jump.
void DrawJumpScene(JumpSceneVariant variant, int competitor);

// Set by the World Cup frame while it draws a picture that the next one clears away: the
// scene then does everything drawing it does (camera orbit, crowd, HUD record, the jump's
// step and pose) but lets nothing reach a pixel, and leaves out what only makes pixels.
extern bool jumpPictureUnseen;
void ComposeJumpScene(JumpSceneVariant variant, int competitor);

// --- Distance and points ------------------------------------------------------------------

void AccumulateDistance();
int ShownDistance();                   // whole metres from distanceSum
float ScoreJump(float d, float base);  // base: 228 training, 60 World Cup
constexpr float kTrainingPointsBase = 228;
constexpr float kWorldCupPointsBase = 60;

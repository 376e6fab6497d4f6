// SPDX-License-Identifier: GPL-3.0-or-later
// Replays, records and the ghost.
//
// Every jump, in training and in the World Cup, is recorded from the moment its scene first
// runs after a reset until the reset that ends it: the state it starts from (jump state,
// wind, judges' marks, the random generator), the speed, the equipment, and every message
// the jump controls and the view keys received, each with the number of the frame it came
// before. A jump step is a pure function of that state, the random draws and the controls,
// so this is the whole jump: R plays it again in the same scene, S keeps it under replays/
// as a small text file, and `game --replay FILE` starts straight into a kept one.
//
// A replay puts everything it touched back when it ends (the jump state, the random
// generator, the World Cup record, the sound engine), so the real game goes on exactly as
// if no replay had run.
//
// The best distance and the best points per hill, speed and mode are kept in
// data/records.zqd; in training a see-through figure flies the best distance's replay
// beside the player (the G key switches it, remembered in the game options).
//
// Nothing here draws: the recorder adds what it knows to the pictures a frame's passes take
// (the records line, the replay's note, the ghost), and the HUD and the scene draw them.
//
// Implemented: recording, instant and saved replays, records with a new-record note, the
// ghost, a recording flown again with no picture or sound (the ghost's run-ahead and the
// check of a kept replay), the list of kept replays. A replay skips the idle time after its
// result has stood for a moment, and a click or Escape ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "platform/sound.h"

// --- What a jump starts from --------------------------------------------------------------

// Everything a frame of the jump reads and changes besides the hill and the settings.
struct JumpSnapshot {
    JumpState jump;
    float windEffect = 0;
    float wind[3] = {};
    int32_t windStep[3] = {};
    int windClicks = 0;
    float judgeMarks[5] = {};
    uint32_t randomState = 0;
};

// The jump state's fields by name, in the order a kept replay lists them; exactly one of
// the three members is set.
struct JumpStateField {
    const char* name;
    float JumpState::*real;
    bool JumpState::*flag;
    int32_t JumpState::*whole;
};
extern const JumpStateField kJumpStateFields[];
extern const int kJumpStateFieldCount;

JumpSnapshot CaptureJumpSnapshot();
void RestoreJumpSnapshot(const JumpSnapshot& snapshot);

// Bit for bit, field by field (padding never compared). On a difference, names the first
// field that differs in difference (when given).
bool SameJumpSnapshot(const JumpSnapshot& a, const JumpSnapshot& b,
                      std::string* difference = nullptr);

// --- Recordings ---------------------------------------------------------------------------

// What reached the jump controls or the view keys. Mouse moves are kept only when they
// turned the jumper, and only their direction (all the controls look at).
enum class JumpInputKind : char {
    LeftClick = 'L',
    RightClick = 'R',
    MouseDown = 'D',  // the mouse moved down the screen
    MouseUp = 'U',
    View = 'V',
    ComputerPlan = 'P',  // the computer planned its jump, drawing random numbers
};

struct JumpInput {
    int32_t frame;  // the number of jump frames drawn before it arrived
    JumpInputKind kind;
    int view;      // 1..8 for View, 0 otherwise
    int pass = 0;  // the passes of its frame that ran before it: the World Cup's computer
                   // jumper also acts between the two
};

struct JumpRecording {
    JumpSnapshot start;
    bool worldCup = false;
    int competitor = 0;          // the World Cup's competitor index; 0 in training
    float speed = 1;             // speedFactor
    int equipment[6] = {};       // helmet, sleeves, gloves, trousers, boots, skis
    int32_t frames = 0;          // jump frames drawn
    int32_t runStartFrame = -1;  // the first frame that stepped the jump; -1 before the start
    std::vector<JumpInput> inputs;
};

// The recording of the jump in progress, or of the last one if it has ended; null before the
// first jump.
const JumpRecording* CurrentRecording();

// Drops the recording in progress (test fixtures that reset the game without ResetJump).
void ForgetJumpRecording();

// --- Hooks for the shell --------------------------------------------------------------------

// Called by the frame step for the jump scenes (GameState 99 and 21) in place of their
// frame: during a replay steps the replay's next frame, otherwise runs liveFrame and records.
void RunRecordedFrame(void (*liveFrame)());

// What the recorder knows, added to the pictures the frame's passes took: the records line
// and the save note of the jump in progress, the replay, and in training the ghost.
void CompleteRecordedPictures();
void CompleteRecordedPicture(JumpScenePicture& picture);

// Called by the window procedure in place of the jump controls' handlers: passes the
// message on and records it, or drops it while a replay drives the jump.
void PassLeftClick();
void PassRightClick();
void PassMouseMove(int dy);

// Called by the window procedure after a view key has chosen view 1..8.
void NoteViewKey(int view);

// Called by the window procedure for the keys R, S and G (any case): replay, save, ghost.
void HandleReplayKey(char upper);

// Called by the window procedure before the abort key acts: a replay ends first and puts the
// real jump back. True when the key has been used up (a saved replay returns to the hill
// selection by itself).
bool EndReplayForAbort();

// A click or Escape of the player ends the replay that runs: an instant one gives the jump
// back as it was, a kept one returns to where it was started from. False when none runs.
bool EndReplayByPlayer();

// --- Instant replay --------------------------------------------------------------------------

// Whether R and S act now: in a jump scene, on the ground after a landing or a fall.
bool JumpCanBeReplayed();

// Starts the replay of the jump in progress from its recorded start; false when there is
// nothing to replay.
bool StartInstantReplay();

bool ReplayRunning();
bool SavedReplayRunning();  // started from a file

// Whether the last replay ended exactly where its jump had ended; what differed if not.
extern bool lastReplayExact;
extern std::string lastReplayDifference;

// Set when a kept replay has played to its end elsewhere than its file says: the shell tells
// the player and clears it.
extern bool replayVerdictPending;

// Where the last replay that played to its end left the jump, before the real game came back.
extern JumpSnapshot lastReplayEnd;

// --- Saved replays -----------------------------------------------------------------------------

inline constexpr int kReplayFormatVersion = 1;
inline constexpr const char* kReplayFolder = "replays";
inline constexpr const char* kRecordReplayFolder = "replays/records";
inline constexpr const char* kHillName = "AUSTRIA K 190";

// What a kept replay says about its jump, besides the recording.
struct ReplayHeader {
    std::string date;  // "2026-12-18 20:01:33"
    std::string hill;
    std::string competitorName;
    int distance = 0;
    float points = 0;
    float marks[5] = {};
    float endPosZ = 0;  // exactly where the jump ended, checked at the replay's end
    int32_t endDistanceSum = 0;
};

struct ReplayFile {
    ReplayHeader header;
    JumpRecording recording;
};

// The text of a kept replay: the header, the start state, one line per message, a checksum.
std::string FormatReplay(const ReplayFile& replay);

// Reads a replay's text. Never fails on any input: a text that is not a complete replay of
// this version gives false and a reason for the player.
bool ParseReplay(const char* text, size_t size, ReplayFile& replay, std::string& error);

// Writes the recording in progress to replays/ (the player's, with S) or replays/records/ (kept
// by the records), named by date so a listing sorts by date; true with the path on success.
// A recording kept before in the same folder is written again under its name.
enum class ReplayKeeper { Player, Records };
bool SaveCurrentReplay(std::string& path, ReplayKeeper keeper = ReplayKeeper::Player);

// The text SaveCurrentReplay would write, without writing it (the online outbox keeps it).
bool CurrentReplayText(std::string& text);

// Reads a kept replay from disk; false with a reason when it cannot be played.
bool LoadReplayFile(const char* path, ReplayFile& replay, std::string& error);

// Starts a kept replay in the scene of its mode; at its last frame (or when the player ends
// it) the game goes to returnState with the state it had before.
void StartSavedReplay(const ReplayFile& replay, int returnState = HillSelection);

// --- The kept replays, for the list a player picks one from ------------------------------

struct KeptReplay {
    std::string path;
    bool record = false;    // kept by the records (replays/records/), not with S
    bool playable = false;  // read whole; otherwise problem says why
    std::string problem;
    ReplayHeader header;
    bool worldCup = false;
};

// Every kept replay of replays/ and replays/records/, newest first (by the date a file says,
// or for one that cannot be read by its name, which carries the date). Never fails: a file
// that cannot be read is listed with its reason.
std::vector<KeptReplay> ListKeptReplays();

// Whether either folder holds a kept replay at all (cheap: no file is read).
bool KeptReplaysExist();

// --- Records -------------------------------------------------------------------------------------

inline constexpr const char* kRecordsFile = "data/records.zqd";

struct HillRecord {
    std::string hill;
    bool worldCup = false;
    float speed = 1;
    int bestDistance = 0;
    float bestDistancePoints = 0;
    std::string bestDistanceReplay;  // the kept replay of that jump, empty if none
    float bestPoints = 0;
    int bestPointsDistance = 0;
};

struct RecordsTable {
    std::vector<HillRecord> records;
};

extern RecordsTable records;

// The records file's text, and reading it back: lines that are not records are skipped, so a
// damaged line loses only itself. Never fails on any input.
std::string FormatRecords(const RecordsTable& table);
RecordsTable ParseRecords(const char* text, size_t size);

// Reads kRecordsFile (or path) into records; a missing file leaves no records.
void ReadRecords(const char* path = kRecordsFile);
// Through the atomic writer: on failure the old file stays as it was.
bool WriteRecords(const RecordsTable& table, const char* path = kRecordsFile);

// The record of a hill, speed and mode, or null.
const HillRecord* FindRecord(const RecordsTable& table, const std::string& hill, bool worldCup,
                             float speed);

// Puts a jump's figures into the table; true when it beat the distance or the points record
// (or was the first jump there). replayPath goes with a new distance record.
bool EnterJump(RecordsTable& table, const std::string& hill, bool worldCup, float speed,
               int distance, float points, const std::string& replayPath);

// --- Ghost -------------------------------------------------------------------------------------

// The ghost's state after each frame of its replay, from its first step on (for tests): the
// file it was computed from, and the states.
struct GhostFlight {
    std::string replayPath;
    std::vector<JumpState> steps;
    int equipment[6] = {};
};
extern GhostFlight ghost;

// A jump the player picked to fly against (one downloaded from the leaderboard server): it takes
// the record's place as the ghost of the training jumps on its hill at its speed, until the
// player has flown with it and left training, or picks another.
struct ChosenGhost {
    std::string source;  // what ghost.replayPath reads while it flies, e.g. "online jump 17"
    ReplayFile replay;
    bool flown = false;  // a training jump has begun beside it
};
extern ChosenGhost chosenGhost;

// False with the reason when the jump cannot be a ghost (a World Cup jump, a hill the game
// does not have).
bool ChooseGhost(const ReplayFile& replay, const std::string& source, std::string& problem);
// Called once a frame: the chosen ghost ends when the player leaves training after flying
// beside it.
void ForgetChosenGhostOutsideTraining();

// Runs a training recording ahead of time with no picture and no sound, keeping the state
// after every step; the real game's state is put back afterwards.
std::vector<JumpState> FlyRecording(const JumpRecording& recording);

// --- Shared by the replay files ------------------------------------------------------------

// Numbers in the replay and records files. A float is written in the shortest text that
// reads back to the same value; reading takes the whole word or nothing, a whole number
// only inside [low, high], a real one only finite and within +-100000 (no figure of a jump
// comes near it).
std::string FloatText(float value);
bool ReadWholeNumber(std::string_view word, long low, long high, long& value);
bool ReadRealNumber(std::string_view word, float& value);

// What the records and the save key have done with the recording in progress.
struct RecordKeeping {
    int enteredDistance = -1;  // the figures last put into the records
    float enteredPoints = 0;
    bool newRecord = false;     // this jump set a record: announced in the HUD
    bool computerJump = false;  // a computer opponent jumps: the records are not his to set
    std::string savedPath;      // where the player kept this recording with S, if he did
    std::string recordPath;     // where the records kept it, if they did
    std::string savedDate;      // the date both files carry
    int noteFrames = 0;         // frames left for the note after S or a failed save
    bool noteSaved = false;
    int noteError = 0;  // the errno of a failed save, for its note
};

// A replay in progress and everything the real game goes back to when it ends.
struct ReplaySession {
    enum class Kind { None, Instant, Saved } kind = Kind::None;
    JumpRecording played;
    ReplayHeader header;  // saved replays: the figures to check at the end
    int32_t frame = 0;    // the next frame to draw
    size_t nextInput = 0;
    bool viewerChoseView = false;
    bool finished = false;            // a saved replay has drawn its last frame
    int returnState = HillSelection;  // saved replays: the screen they end in
    bool skipsIdleTail = true;        // off for the verifier, which flies every frame
    int settledFrames = 0;            // frames the result has stood so far
    int32_t framesShown = 0;          // frames stepped with their pictures

    JumpSnapshot real;
    int realHillEntry = 0;  // saved replays fly on their own hill
    float realSpeed = 1;
    int realEquipment[6] = {};
    int realGameState = 0;
    float realCompetitor = 0;
    bool realCupFinished = false;
    CompetitorRecord realRecord{};
    uint32_t realResets = 0;
    CrowdRipple realCrowd;
    ComputerJumpPlan realPlan;
    HillProfile realHill{};
    SoundEngine* realSound = nullptr;
};

extern JumpRecording liveRecording;
extern bool recordingActive;
extern RecordKeeping recordKeeping;
extern ReplaySession replaySession;

bool LiveJumpIsRecorded();
bool JumpEndedOnGround(const JumpState& state);

// Playback: from the recorded start again; one frame; the end, which puts the real game
// back (showVerdict: a kept replay that ended elsewhere than its file says tells so).
void BeginPlayback();
void StepReplayFrame();
void EndReplay(bool showVerdict);

// One recorded message into the controls; views only when asked.
void ApplyRecordedInput(const JumpInput& input, bool views);

// After each live frame: a settled landing goes into the records.
void KeepRecords();
// The note after S or after a save that failed (error: its errno), for a few seconds.
void ShowSaveNote(bool saved, int error = 0);

// The ghost for the jump that is beginning.
void PrepareGhost();

// The whole-metre distance of a jump state (ShownDistance of that state).
int DistanceOf(const JumpState& state);
// The points of a jump that ended in the snapshot, as the records count them.
float PointsOf(const JumpSnapshot& snapshot, bool worldCup);

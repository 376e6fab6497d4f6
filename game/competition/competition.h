// SPDX-License-Identifier: GPL-3.0-or-later
// Competition: the roster files, the World Cup's frame and its results, the computer
// opponents, and the World Cup season across every installed hill. The competitor list, the
// standings and the competitor's flag are drawn by the menus and the HUD from what is kept here;
// nothing here draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/jump/jump.h"

struct CompetitorRecord {
    char firstName[12];
    char surname[16];
    char flagText[4];
    int32_t flagIndex;
    int32_t distance;  // World Cup result, whole metres; 0 until jumped
    char distanceText[12];
    int32_t points;  // World Cup points, truncated; 0 until jumped
    char pointsText[4];
};

extern CompetitorRecord roster[kRosterSize];

inline constexpr const char* kFirstNamesFile = "data//imiona.zqd";
inline constexpr const char* kSurnamesFile = "data//nazwiska.zqd";
inline constexpr const char* kFlagsFile = "data//flagi.zqd";
inline constexpr const char* kCompetitorCountFile = "data/LiczbaZawodnikow.zqd";

extern int worldCupHillCount;

// --- Roster files ---------------------------------------------------------------------------

// One roster file read line by line as a text stream (CR LF reads as one line break). A file
// that is missing or cannot be read behaves as an empty one, so every reading loop ends.
struct RosterFile {
    FILE* stream;
    int rawAhead;      // a character read past a lone CR, not yet handed out
    int textAhead;     // a character looked at after a full buffer, not yet handed out
    bool ended;        // a read has met the end of the file
    bool windows1250;  // not UTF-8 throughout: the bytes are of the Central European code page
};

RosterFile OpenRosterFile(const char* path);
void CloseRosterFile(RosterFile& file);

// Copies the next line into buffer, at most size - 1 letters and always a terminating
// zero. The line break is consumed and not stored; the rest of a longer line stays in the
// file and becomes the next entry. Meeting the end of the file sets file.ended; a read that
// finds nothing leaves an empty text. Letters beyond ASCII (the file in UTF-8 or in the
// Central European Windows code page) are stored as the font's bytes, one per letter, so an
// ASCII file reads byte for byte.
void ReadRosterLine(RosterFile& file, char* buffer, int size);

// One line of the flag file into record.flagText, and its flag index.
void ReadFlagEntry(RosterFile& flags, CompetitorRecord& record);
// One first name and, in step with it, one surname.
void ReadNameEntry(RosterFile& firstNames, RosterFile& surnames, CompetitorRecord& record);

// Fills the roster's names and flags from the three files (results are left alone) and
// sets competitorCount to the number of first-name entries.
void ReadRosterForWorldCup();

// --- Computer opponents (gameOptions.opponents) -------------------------------------------------

// How the computer means to make the jump of one competitor; drawn once per jump.
struct ComputerJumpPlan {
    bool planned = false;
    int competitor = -1;
    float takeoffLead = 0;    // metres before the edge for the take-off click (< 0: after it)
    float leanTarget = 0;     // body angle the mouse moves steer towards, degrees
    float landingHeight = 0;  // height over the ground for the landing click, metres
    bool telemark = false;    // right click rather than left
    float peakHeight = 0;     // the highest the flight has come over the ground so far
    float lastPosZ = 0;       // where the in-run step before this one ended
    int wait = 0;             // steps until the next start click
};
extern ComputerJumpPlan computerPlan;
extern bool computerInputSending;   // set while the computer's own messages are handled
extern bool computerSkipRequested;  // the player clicked during a computer jump

// 0 (weakest) to below 1, fixed by the roster place and the name.
float CompetitorSkill(int competitor);

// The switch is on and a competitor after the first is jumping, not yet lying on the ground.
bool ComputerJumpsNow();

// Once per jump step: the computer's next click or mouse move, sent where the player's go.
void DriveComputerJumper();

// The computer's plan for the jump that is beginning (its timing, drawn from the game's
// random numbers), made now if it is due (true then); DriveComputerJumper makes it
// otherwise. The recorder asks for it as each frame begins, before anything else of the
// frame draws, so a replay can draw the same numbers at the same point.
bool PlanComputerJumpIfDue();
// The plan made whether due or not: the replay of a jump whose recording says it was made.
void PlanComputerJump(int competitor);

// Where the computer's messages go: the shell points this at its window procedure, so they
// take the player's path through the controls and the recorder. Unset, they are dropped.
extern void (*computerInputSink)(unsigned message, uintptr_t wParam, intptr_t lParam);

// ComputerJumpsNow for the jump in the given state (the HUD asks it of the state it shows).
bool ComputerJumpsFor(const JumpState& state);

// With field opponents on, a computer competitor at the top chooses the pace of his in-run
// by the wind he is given and his skill, as a coach moves the start gate: a head wind calls
// for more speed, a tail wind for less. Part of the jump's start, so a replay repeats it.
void ChooseComputerStart();
float ComputerStartPace(float skill, float upperWind, float middleWind, float lowerWind);

// Runs the rest of the computer's jump without showing it.
void SkipComputerJump();

// --- The World Cup's frame ---------------------------------------------------------------

// The frame of GameState 21: the roster read afresh, a skipped computer jump run to its end,
// then two hills loaded and two passes of the jump scene per frame (the first picture is
// cleared by the second); moves to the standings once the last competitor has jumped.
void StepWorldCupFrame();

// One pass of the World Cup's jump scene for a competitor: the HUD's scoring goes into the
// competitor's record in every pass after the landing (none outside the roster), and the
// picture learns the competitor's name, flag and whether the computer jumps.
JumpScenePicture& StepCupJumpScene(int competitor, bool unseen);

// The HUD's facts of a World Cup picture taken without a pass (tests), record included.
void CompleteCupPicture(JumpScenePicture& picture);

// --- The World Cup season (gameOptions.season) -------------------------------------------------
//
// One competition on each installed hill in the catalogue's order (the built-in hill first,
// then by K point and name), each played by the classic competition's rules on that hill: one
// jump for each competitor of the roster, the computer opponents as the switch says. The
// places of a competition give World Cup points; the season's standings add them up. The
// season is kept in data/season.zqd after every jump, so it can be left and resumed.

inline constexpr const char* kSeasonFile = "data/season.zqd";
inline constexpr int kSeasonCupPlaces = 20;  // places that earn World Cup points
inline constexpr int kSeasonMaxCompetitions = 64;

// World Cup points for a place (1 for the winner): 100, 80, 60, ... 11 for the 20th, 0 after.
int CupPointsForPlace(int place);

// The place of each entry by its score, higher first; equal scores share the better place
// (two winners, then third).
std::vector<int> PlacesByScore(const std::vector<int>& scores);

struct SeasonJump {
    bool jumped = false;
    int32_t halfMetres = 0;  // the distance as the hill measures it, in half metres
    int32_t points = 0;      // the competition's points, truncated as in the classic cup
};

struct SeasonCompetition {
    std::string hill;               // the hill's label
    bool skipped = false;           // the hill was not installed when its turn came
    std::vector<SeasonJump> jumps;  // one per competitor
};

struct SeasonState {
    int competitors = 0;
    std::vector<SeasonCompetition> competitions;
    int current = 0;         // the competition being played or next; all before it are done
    int nextCompetitor = 0;  // who jumps next in the current competition
};

// The season kept on disk, as the game last read or wrote it.
extern SeasonState season;
extern bool seasonExists;              // a season was read or started
extern std::string seasonProblem;      // why the saved season was refused ("" when it was not)
extern bool seasonSaveFailed;          // the last save did not land (atomicWriteError says why)
extern bool seasonCompetitionRunning;  // the World Cup's jump scene belongs to the season now
extern int seasonShownCompetition;     // the competition whose standings are shown

bool SeasonOver(const SeasonState& state);

// Each competitor's World Cup points from one competition (0 for those who did not jump).
std::vector<int> CompetitionCupPoints(const SeasonCompetition& competition);
// Each competitor's season total over the competitions before `upTo`.
std::vector<int> SeasonTotals(const SeasonState& state, int upTo);

// A row of a season table, in the order shown: by place, equal places in roster order, those
// who did not jump last.
struct SeasonRow {
    int competitor = 0;
    int place = 0;  // 0 for a competitor who did not jump
    SeasonJump jump;
    int cupPoints = 0;  // from this competition
    int total = 0;      // the season's points after it
};
std::vector<SeasonRow> CompetitionStandings(const SeasonState& state, int competition);
// The season's standings after the competitions before `upTo`.
std::vector<SeasonRow> OverallStandings(const SeasonState& state, int upTo);
// "133.5" or "120": a distance in half metres as the tables print it.
std::string HalfMetresText(int32_t halfMetres);

// The file's text ("valtrand-season 1", then one key per line), and its reader: a text that
// is damaged or does not add up is refused with the line (0 for the whole text) and why.
std::string SeasonText(const SeasonState& state);
bool ReadSeasonText(const std::string& text, SeasonState& state, int& line, std::string& reason);

// Reads kSeasonFile into season: false with seasonProblem set when the file is damaged,
// false with no problem when there is none.
bool LoadSeason();
bool SaveSeason();

// A new season over the installed hills and the roster as it stands, saved at once.
void StartNewSeason();

// Enters the season's next competition: its hill chosen, the classic cup's progress put
// aside and GameState set to the World Cup's jump. A hill that is no longer installed is
// passed over. False when the season is over.
bool BeginSeasonCompetition();

// Once per World Cup frame while the season's competition runs: the jumps made so far are
// written into the season, which is saved after each one.
void NoteSeasonProgress();
// The jump's distance as the competition measured it, taken with the roster's result.
void NoteSeasonJumpDistance(int competitor, float metres);

// The competition ended: its results kept, the season saved, the classic cup's progress
// back. Returns the state that shows its standings.
int FinishSeasonCompetition();
// Left with the abort key: what was jumped is kept, the classic cup's progress back.
void LeaveSeasonCompetition();

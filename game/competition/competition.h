// SPDX-License-Identifier: GPL-3.0-or-later
// Competition: the roster files, the World Cup flow and progress, the competitor list and
// the standings.
#pragma once

#include <cstdint>
#include <cstdio>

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

constexpr int kRosterSize = 100;
extern CompetitorRecord roster[kRosterSize];

inline constexpr const char* kFirstNamesFile = "data//imiona.zqd";
inline constexpr const char* kSurnamesFile = "data//nazwiska.zqd";
inline constexpr const char* kFlagsFile = "data//flagi.zqd";
inline constexpr const char* kCompetitorCountFile = "data/LiczbaZawodnikow.zqd";

// World Cup progress; never reset during a run.
extern float currentCompetitor;  // whole number; readers truncate
extern bool worldCupFinished;
extern int32_t competitorCount;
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

// Called at the end of every click of the jump controls; moves to the next competitor once
// the jumper lies on the ground after a landing or fall in the World Cup.
void AdvanceWorldCup();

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

// Once per jump step: the computer's next click or mouse move, sent through the window
// procedure.
void DriveComputerJumper();

// Runs the rest of the computer's jump without showing it.
void SkipComputerJump();

// --- Screens ------------------------------------------------------------------------------

// The frame of GameState 21: two hills loaded and two jump steps drawn per frame; moves to
// the standings once the last competitor has jumped.
void RunWorldCupFrame();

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

// Competition: the roster files, the World Cup flow and progress, the competitor list and
// the standings.
#pragma once

#include <cstdint>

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

void ReadRosterForWorldCup();

// Called at the end of every click of the jump controls; moves to the next competitor once
// the jumper lies on the ground after a landing or fall in the World Cup.
void AdvanceWorldCup();

void RunWorldCupFrame();
void DrawCompetitorList();
void DrawStandings();

// Placeholders for the World Cup; the state graph already reaches these screens.
#include "game/competition/competition.h"

CompetitorRecord roster[kRosterSize]{};
int worldCupHillCount = 2;

void ReadRosterForWorldCup() {}
void RunWorldCupFrame() {}
void DrawCompetitorList() {}
void DrawStandings() {}

// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup season's two tables, drawn as the cup's standings are (the drifting
// background under the blue veil, the panel, flags and row bars, the Back button): the
// standings of the competition just jumped (GameState 212), and the season's standings with
// its next competition (24). The rows come ranked from the season (game/competition/).
#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/settings/letters.h"
#include "game/settings/settings.h"

namespace {

constexpr int kGlyphSet = 1;
constexpr int kRowsOnAPage = 20;
constexpr int kTitleY = 458;
constexpr int kActionY = 442;
constexpr int kHeadingY = 420;
constexpr int kNoteY = 4;
constexpr int kEmptyNoteY = 240;
constexpr int kPlaceX = 62, kNumberX = 90, kFirstNameX = 130, kSurnameX = 180;
constexpr int kDistanceX = 300, kPointsX = 345, kCupX = 390;
constexpr int kTotalX = 330;
constexpr int kNextX = 90, kNewSeasonX = 330;

const Words kTitle = {"Sezon Pucharu Świata", "World Cup season", "Weltcup-Saison"};
const Words kNext = {"Następny konkurs: ", "Next competition: ", "Nächster Wettbewerb: "};
const Words kNewSeason = {"Nowy sezon", "New season", "Neue Saison"};
const Words kNoSeason = {"Nie ma jeszcze sezonu: kliknij \"Nowy sezon\"",
                         "No season yet: click \"New season\"",
                         "Noch keine Saison: \"Neue Saison\" klicken"};
const Words kDamaged = {"Zapisanego sezonu nie da się odczytać; \"Nowy sezon\" zacznie od nowa",
                        "The saved season cannot be read; \"New season\" starts another",
                        "Die gespeicherte Saison ist unlesbar; \"Neue Saison\" beginnt neu"};
const Words kOver = {"Sezon zakończony", "The season is over", "Die Saison ist vorbei"};
const Words kAfter = {"po konkursie", "after competition", "nach Wettbewerb"};
const Words kCompetition = {"konkurs", "competition", "Wettbewerb"};
const Words kConfirmNew = {"Nowy sezon? Kliknij jeszcze raz", "New season? Click again",
                           "Neue Saison? Noch einmal klicken"};
const Words kContinue = {"Kliknij: klasyfikacja sezonu", "Click: the season's standings",
                         "Klick: die Saisonwertung"};
const Words kNumber = {"Nr.", "No:", "Nr:"};
const Words kName = {"Imię:", "Name:", "Name:"};
const Words kSurname = {"Nazwisko:", "Surname:", "2 Name:"};
const Words kDistance = {"Odl.", "Dist.", "Weite"};
const Words kPoints = {"Pkt.", "Points", "Punkte"};
const Words kCup = {"PŚ", "Cup", "WC"};
const Words kTotal = {"Punkty PŚ", "Cup points", "Weltcup-Punkte"};

void Print(int x, int y, const std::string& text) {
    PrintText(x, y, text.c_str(), kGlyphSet);
}

void PrintWords(int x, int y, const Words& words) {
    Print(x, y, FontText(InLanguage(words)));
}

// The names and flags of the season's field, read as the standings read them.
void ReadSeasonNames() {
    const int rows = season.competitors < kRosterSize ? season.competitors : kRosterSize;
    RosterFile flags = OpenRosterFile(kFlagsFile);
    RosterFile firstNames = OpenRosterFile(kFirstNamesFile);
    RosterFile surnames = OpenRosterFile(kSurnamesFile);
    for (int row = 0; row < rows; ++row) {
        ReadFlagEntry(flags, roster[row]);
        ReadNameEntry(firstNames, surnames, roster[row]);
    }
    CloseRosterFile(flags);
    CloseRosterFile(firstNames);
    CloseRosterFile(surnames);
}

// Flags and bars of the rows shown, then the Back button over them.
void DrawRowsBehindText(const std::vector<SeasonRow>& rows) {
    glColor3f(1, 1, 1);
    for (size_t shown = 0; shown < rows.size() && shown < kRowsOnAPage; ++shown) {
        DrawStandingsRowBehindText(static_cast<int>(shown),
                                   roster[rows[shown].competitor].flagIndex);
    }
    glDisable(GL_DEPTH_TEST);
    DrawMenuBackButton();
    glEnable(GL_DEPTH_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void Yellow() {
    glColor3f(255, 255, 0);  // clamps to yellow
}

// Place, number and names of a row; the winner's place in white, as in the cup's standings.
void PrintRowStart(int shown, const SeasonRow& row) {
    const int y = 400 - 20 * shown;
    char text[16];
    if (row.place > 0) {
        std::snprintf(text, sizeof text, "%d.", row.place);
        if (row.place == 1) glColor3f(1, 1, 1);
        Print(kPlaceX, y, text);
        Yellow();
    }
    std::snprintf(text, sizeof text, "%d", row.competitor + 1);
    Print(kNumberX, y, text);
    const CompetitorRecord& record = roster[row.competitor];
    PrintText(kFirstNameX, y, record.firstName, kGlyphSet);
    PrintText(kSurnameX, y, record.surname, kGlyphSet);
}

void PrintNameHeadings() {
    PrintWords(kNumberX, kHeadingY, kNumber);
    PrintWords(kFirstNameX, kHeadingY, kName);
    PrintWords(kSurnameX, kHeadingY, kSurname);
}

std::string Progress(int done) {
    return " " + std::to_string(done) + "/" + std::to_string(season.competitions.size());
}

// The cursor in the 640 x 480 text space.
bool CursorOverText(int x, int y, const std::string& text) {
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    const float cx = static_cast<float>(mouseX) * 640 / windowWidth;
    const float cy = static_cast<float>(windowHeight - mouseY) * 480 / windowHeight;
    const float width = static_cast<float>(PrintedTextWidth(text)) + 3;
    return cx >= x - 3 && cx <= x + width + 3 && cy >= y - 4 && cy <= y + 12;
}

void PrintAction(int x, int y, const std::string& text) {
    if (CursorOverText(x, y, text)) {
        glColor3f(0.55f, 1, 0.55f);  // green under the cursor: it can be clicked
    } else {
        glColor3f(1, 1, 1);
    }
    Print(x, y, text);
    Yellow();
}

bool NextOffered() {
    return seasonExists && !SeasonOver(season);
}

// "Next competition: HILL" while there is one; without a season only the words.
std::string NextText() {
    std::string text = FontText(InLanguage(kNext));
    if (NextOffered())
        text += FontText(season.competitions[static_cast<size_t>(season.current)].hill.c_str());
    return text;
}

std::string NewSeasonText() {
    return FontText(InLanguage(seasonRestartAsked ? kConfirmNew : kNewSeason));
}

// The rows from the scroll on, as many as a page holds.
std::vector<SeasonRow> RowsShown(const std::vector<SeasonRow>& rows) {
    const size_t first = static_cast<size_t>(seasonScrollRows) < rows.size()
                             ? static_cast<size_t>(seasonScrollRows)
                             : 0;
    const size_t end = std::min(rows.size(), first + kRowsOnAPage);
    return std::vector<SeasonRow>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                  rows.begin() + static_cast<std::ptrdiff_t>(end));
}

// Under the table; on an empty page in its middle, where the eye looks.
void PrintNote(bool tableShown) {
    const int y = tableShown ? kNoteY : kEmptyNoteY;
    std::string note;
    if (!seasonProblem.empty()) {
        glColor3f(1, 0.3f, 0.3f);
        Print(kNumberX, y + 12, FontText(InLanguage(kDamaged)));
        note = FontText(seasonProblem.c_str());
    } else if (seasonSaveFailed) {
        glColor3f(1, 0.3f, 0.3f);
        note = FontText(SaveFailureText(atomicWriteError));
    } else if (!seasonExists) {
        note = FontText(InLanguage(kNoSeason));
    } else if (SeasonOver(season)) {
        note = FontText(InLanguage(kOver));
    }
    Print(kNumberX, y, note);
    Yellow();
}

}  // namespace

bool seasonRestartAsked = false;
int seasonScrollRows = 0;

void ScrollSeasonTables(int rows) {
    if (GameState != SeasonMenu && GameState != SeasonResults) return;
    const int last = season.competitors - kRowsOnAPage;
    seasonScrollRows = std::clamp(seasonScrollRows + rows, 0, std::max(0, last));
}

void DrawSeasonResults() {
    ReadSeasonNames();
    const std::vector<SeasonRow> rows =
        RowsShown(CompetitionStandings(season, seasonShownCompetition));
    BeginStandingsScreen();
    DrawRowsBehindText(rows);
    Yellow();
    const size_t held = static_cast<size_t>(seasonShownCompetition);
    if (held < season.competitions.size()) {
        Print(kNumberX, kTitleY,
              FontText(season.competitions[held].hill.c_str()) +
                  Progress(seasonShownCompetition + 1));
    }
    PrintAction(kNumberX, kActionY, FontText(InLanguage(kContinue)));
    PrintNameHeadings();
    PrintWords(kDistanceX, kHeadingY, kDistance);
    PrintWords(kPointsX, kHeadingY, kPoints);
    PrintWords(kCupX, kHeadingY, kCup);
    for (size_t shown = 0; shown < rows.size() && shown < kRowsOnAPage; ++shown) {
        const SeasonRow& row = rows[shown];
        const int y = 400 - 20 * static_cast<int>(shown);
        PrintRowStart(static_cast<int>(shown), row);
        if (!row.jump.jumped) {
            Print(kDistanceX, y, "-");
            continue;
        }
        Print(kDistanceX, y, HalfMetresText(row.jump.halfMetres) + " m");
        Print(kPointsX, y, std::to_string(row.jump.points));
        Print(kCupX, y, std::to_string(row.cupPoints));
    }
    glPopMatrix();
}

void DrawSeasonMenu() {
    ReadSeasonNames();
    const int done = seasonExists ? season.current : 0;
    const std::vector<SeasonRow> rows =
        seasonExists ? RowsShown(OverallStandings(season, done)) : std::vector<SeasonRow>{};
    BeginStandingsScreen();
    DrawRowsBehindText(rows);
    Yellow();
    std::string title = FontText(InLanguage(kTitle));
    if (seasonExists) title += " - " + FontText(InLanguage(kAfter)) + Progress(done);
    Print(kNumberX, kTitleY, title);
    if (NextOffered()) PrintAction(kNextX, kActionY, NextText());
    PrintAction(kNewSeasonX, kActionY, NewSeasonText());
    if (!rows.empty()) {
        PrintNameHeadings();
        PrintWords(kTotalX, kHeadingY, kTotal);
    }
    for (size_t shown = 0; shown < rows.size() && shown < kRowsOnAPage; ++shown) {
        PrintRowStart(static_cast<int>(shown), rows[shown]);
        Print(kTotalX, 400 - 20 * static_cast<int>(shown), std::to_string(rows[shown].total));
    }
    PrintNote(!rows.empty());
    glPopMatrix();
}

SeasonMenuAction SeasonMenuActionUnderCursor() {
    if (NextOffered() && CursorOverText(kNextX, kActionY, NextText()))
        return SeasonMenuAction::NextCompetition;
    if (CursorOverText(kNewSeasonX, kActionY, NewSeasonText())) return SeasonMenuAction::NewSeason;
    return SeasonMenuAction::None;
}

OptionsChoicePlace SeasonActionPlace(SeasonMenuAction action) {
    const bool next = action == SeasonMenuAction::NextCompetition;
    const std::string text = next ? NextText() : NewSeasonText();
    const float x = static_cast<float>(next ? kNextX : kNewSeasonX) +
                    static_cast<float>(PrintedTextWidth(text)) / 2;
    const float y = kActionY + 4;
    return {static_cast<int>(x * windowWidth / 640),
            static_cast<int>(windowHeight - y * windowHeight / 480)};
}

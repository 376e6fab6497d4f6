// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup's tables: the competitor list (GameState 23) and the standings (211): the roster as
// a table over the menu background, flags and row bars in 3-D, the Back button, and the columns of
// text. Neither sorts: rows stand in roster order, numbered from 1.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/settings/game_options.h"

namespace {

constexpr int kFlagCount = 22;
constexpr int kBackgroundEntry = 6;
constexpr int kHeadingY = 420;
constexpr int kGlyphSet = 1;

// Where a screen puts its columns and what its rows look like.
struct TableLayout {
    int numberX, firstNameX, surnameX, nationX;
    float flagX;
    GLuint* barTexture;
    float barWidth;
};

const TableLayout kListLayout = {90, 110, 160, 240, 1.6f, &texPlayerStat, 0.99f};
const TableLayout kStandingsLayout = {90, 130, 180, 260, 1.7f, &texStat, 2.2f};

int RowTextY(int row) {
    return 400 - 20 * row;
}

// The menus' frame (modulated textures), inside a matrix push the screen pops at its end.
void BeginTableScreen() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    BeginMenuFrame(GL_MODULATE);
}

// A row's flag and its bar, in the order they are drawn. A flag index outside the flag table
// has no texture: that row shows no flag.
void AddTableRow(std::vector<PlacedMenuQuad>& quads, const TableLayout& layout, int row,
                 int flagIndex) {
    const auto r = static_cast<float>(row);
    if (flagIndex >= 0 && flagIndex < kFlagCount) {
        quads.push_back(
            {texFlag[flagIndex], layout.flagX, 0.716f - r / 10.8f, 1.99f, 0.1f, 0.045f});
    }
    quads.push_back({*layout.barTexture, 0.8f, 0.715f - r / 10.6f, 1.89f, layout.barWidth, 0.1f});
}

void DrawTableQuads(const std::vector<PlacedMenuQuad>& quads) {
    glColor3f(1, 1, 1);
    for (const PlacedMenuQuad& quad : quads) DrawPlacedMenuQuad(quad);
}

void DrawTableRow(const TableLayout& layout, int row, int flagIndex) {
    std::vector<PlacedMenuQuad> quads;
    AddTableRow(quads, layout, row, flagIndex);
    DrawTableQuads(quads);
}

// The drifting background picture under a blue veil, both drawn over whatever depth is
// there, then the panel; the rows drawn next hide it where the panel is clear.
void DrawTableBackdrop(const std::vector<PlacedMenuQuad>& rows = {}) {
    DrawVeiledBackdrop(kBackgroundEntry, 0.01, rows);
}

// The menus' Back button, drawn over the rows; its click is the state graph's.
void DrawBackButton() {
    glDisable(GL_DEPTH_TEST);
    DrawMenuBackButton();
    glEnable(GL_DEPTH_TEST);
}

void DrawHeadings(const TableLayout& layout) {
    const char* const* texts = nullptr;
    static const char* const kPolish[4] = {"Nr.", "Imie:", "Nazwisko:", "Nacja:"};
    static const char* const kEnglish[4] = {"No:", "Name:", "Surname:", "Nation:"};
    static const char* const kGerman[4] = {"Nr:", "Name:", "2 Name:", "Land:"};
    if (language == 1.0f) texts = kPolish;
    if (language == 2.0f) texts = kEnglish;
    if (language == 3.0f) texts = kGerman;

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPushMatrix();
    glScalef(10, 10, 10);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);  // clamps to yellow
    if (texts) {
        PrintText(layout.numberX, kHeadingY, texts[0], kGlyphSet);
        PrintText(layout.firstNameX, kHeadingY, texts[1], kGlyphSet);
        PrintText(layout.surnameX, kHeadingY, texts[2], kGlyphSet);
        PrintText(layout.nationX, kHeadingY, texts[3], kGlyphSet);
    }
    glPopMatrix();
}

// Row shown at a place of the table, numbered with its place in the roster.
void PrintNamesAt(const TableLayout& layout, int shownRow, int row,
                  const CompetitorRecord& record) {
    char number[12];
    std::snprintf(number, sizeof number, "%d", row + 1);
    const int y = RowTextY(shownRow);
    PrintText(layout.firstNameX, y, record.firstName, kGlyphSet);
    PrintText(layout.surnameX, y, record.surname, kGlyphSet);
    PrintText(layout.numberX, y, number, kGlyphSet);
}

// The count file is opened on every frame as the data set expects; every count is taken
// from the first-name file, so its value is not used.
void ReadCompetitorCountFile() {
    (void)ReadLeadingIntFile(kCompetitorCountFile, 1);
}

int StandingsRows() {
    return competitorCount < kRosterSize ? competitorCount : kRosterSize;
}

// A unit stands where the layout puts it, or further right when the number is wider than
// the layout left room for, so "-148" keeps the same gap before "p." as "-98".
int UnitX(int numberX, const char* number, int unitX, int gap) {
    const int after = numberX + 5 * static_cast<int>(std::strlen(number)) + gap;
    return after > unitX ? after : unitX;
}

void PrintResults(int row, CompetitorRecord& record) {
    const int y = RowTextY(row);
    std::snprintf(record.distanceText, sizeof record.distanceText, "%d", record.distance);
    PrintText(320, y, record.distanceText, kGlyphSet);
    PrintText(UnitX(320, record.distanceText, 336, 1), y, "m", kGlyphSet);
    // pointsText holds three characters; points below -99 (or above 999) need more, so the
    // record keeps what fits and the whole number is printed from a buffer that holds any
    // int.
    char points[12];
    std::snprintf(points, sizeof points, "%d", record.points);
    std::snprintf(record.pointsText, sizeof record.pointsText, "%.*s",
                  static_cast<int>(sizeof record.pointsText - 1), points);
    PrintText(375, y, points, kGlyphSet);
    PrintText(UnitX(375, points, 396, 6), y, "p.", kGlyphSet);
}

// With computer opponents the standings rank: a place before each row (equal points, equal
// place), the winner's row in white, and on request the rows in the order of the points.
constexpr int kPlaceX = 62;
constexpr int kHeadingTop = 420, kHeadingBottom = 428;

int PlaceOf(int row, int rows) {
    int better = 0;
    for (int other = 0; other < rows; ++other) better += roster[other].points > roster[row].points;
    return better + 1;
}

// The roster rows in the order shown.
std::vector<int> StandingsOrder(int rows) {
    std::vector<int> order(static_cast<size_t>(rows));
    for (int k = 0; k < rows; ++k) order[static_cast<size_t>(k)] = k;
    if (gameOptions.opponents && standingsSortedByPoints) {
        std::stable_sort(order.begin(), order.end(),
                         [](int a, int b) { return roster[a].points > roster[b].points; });
    }
    return order;
}

void PrintPlace(int shownRow, int place) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.", place);
    PrintText(kPlaceX, RowTextY(shownRow), text, kGlyphSet);
}

}  // namespace

bool standingsSortedByPoints = false;
int tableScrollRows = 0;

void BeginStandingsScreen() {
    BeginTableScreen();
    DrawTableBackdrop();
}

void DrawStandingsRowBehindText(int row, int flagIndex) {
    DrawTableRow(kStandingsLayout, row, flagIndex);
}

namespace {

constexpr int kRowsOnAPage = 20;  // rows 0..19 stand above the bottom of the text space

// Entries of the table the screen now shows (the roster's first-name entries).
int TableRows() {
    if (GameState == WorldCupResults) return StandingsRows();
    RosterFile firstNames = OpenRosterFile(kFirstNamesFile);
    char name[sizeof(CompetitorRecord::firstName)];
    int rows = 0;
    for (; !firstNames.ended && rows < kRosterSize; ++rows) {
        ReadRosterLine(firstNames, name, sizeof name);
    }
    CloseRosterFile(firstNames);
    return rows;
}

}  // namespace

void ScrollTables(int rows) {
    if (GameState != WorldCupCompetitors && GameState != WorldCupResults) return;
    const int last = TableRows() - kRowsOnAPage;
    tableScrollRows += rows;
    if (tableScrollRows > last) tableScrollRows = last;
    if (tableScrollRows < 0) tableScrollRows = 0;
}

bool StandingsHeadingClicked() {
    if (!gameOptions.opponents || windowWidth <= 0 || windowHeight <= 0) return false;
    const float x = static_cast<float>(mouseX) * 640 / windowWidth;
    const float y = static_cast<float>(windowHeight - mouseY) * 480 / windowHeight;
    return x >= kPlaceX && x <= 400 && y >= kHeadingTop - 2 && y <= kHeadingBottom + 2;
}

void DrawCompetitorList() {
    const TableLayout& layout = kListLayout;
    BeginTableScreen();

    // As many flag rows as the flag file has entries, however many names there are.
    std::vector<PlacedMenuQuad> quads;
    RosterFile flags = OpenRosterFile(kFlagsFile);
    for (int row = 0; !flags.ended && row < kRosterSize; ++row) {
        ReadFlagEntry(flags, roster[row]);
        if (row >= tableScrollRows)
            AddTableRow(quads, layout, row - tableScrollRows, roster[row].flagIndex);
    }
    CloseRosterFile(flags);
    DrawTableBackdrop(quads);
    ReadCompetitorCountFile();
    DrawTableQuads(quads);

    DrawBackButton();
    DrawHeadings(layout);

    RosterFile firstNames = OpenRosterFile(kFirstNamesFile);
    RosterFile surnames = OpenRosterFile(kSurnamesFile);
    for (int row = 0; !firstNames.ended && row < kRosterSize; ++row) {
        ReadNameEntry(firstNames, surnames, roster[row]);
        if (row >= tableScrollRows) PrintNamesAt(layout, row - tableScrollRows, row, roster[row]);
    }
    CloseRosterFile(firstNames);
    CloseRosterFile(surnames);
    glPopMatrix();
}

void DrawStandings() {
    const TableLayout& layout = kStandingsLayout;
    BeginTableScreen();

    // Bounded by the count of the last World Cup reading, not by the ends of the files.
    const int rows = StandingsRows();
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

    const std::vector<int> order = StandingsOrder(rows);
    const int first = tableScrollRows < rows ? tableScrollRows : 0;
    std::vector<PlacedMenuQuad> quads;
    for (int shown = 0; shown + first < rows; ++shown) {
        AddTableRow(quads, layout, shown,
                    roster[order[static_cast<size_t>(shown + first)]].flagIndex);
    }
    DrawTableBackdrop(quads);
    ReadCompetitorCountFile();
    DrawTableQuads(quads);
    DrawBackButton();
    DrawHeadings(layout);
    for (int shown = 0; shown + first < rows; ++shown) {
        const int row = order[static_cast<size_t>(shown + first)];
        const int place = PlaceOf(row, rows);
        if (gameOptions.opponents) {
            glColor3f(place == 1 ? 1.0f : 255.0f, 255, place == 1 ? 1.0f : 0.0f);
            PrintPlace(shown, place);
        }
        // The row prints under the record's own number, wherever it is shown.
        PrintNamesAt(layout, shown, row, roster[row]);
        PrintResults(shown, roster[row]);
    }
    if (gameOptions.opponents) glColor3f(255, 255, 0);
    glPopMatrix();
}

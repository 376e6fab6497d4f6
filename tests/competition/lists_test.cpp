// SPDX-License-Identifier: GPL-3.0-or-later
// The competitor list and the standings: which rows, headings and texts they draw, the Back
// button's hover and lift, and the drifting background.
//
// Texts are found by drawing a screen twice, once with the font's texture swapped for a
// fully transparent one: the pixels that differ are the text. The font is swapped for one
// whose every glyph cell is a solid colour of its own, over a dark backdrop, so the colour
// added at a glyph names the character; the extent of the differing pixels shows where
// each text starts and ends. A flag shows as a patch that differs from its row's bar.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/menus/menus.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"

namespace {

using Frame = std::vector<uint8_t>;
using Screen = void (*)();
using Run = std::pair<int, int>;  // pixel columns [first, end)

constexpr float kTextScale = 1024.0f / 640;  // text space to pixels

Frame Capture() {
    Frame frame(static_cast<size_t>(windowWidth) * windowHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}

const uint8_t* PixelOf(const Frame& frame, int x, int yFromTop) {
    return &frame[(static_cast<size_t>(windowHeight - 1 - yFromTop) * windowWidth + x) * 4];
}

bool Differs(const Frame& a, const Frame& b, int x, int yFromTop) {
    return std::memcmp(PixelOf(a, x, yFromTop), PixelOf(b, x, yFromTop), 3) != 0;
}

// The runs of differing pixels along one row.
std::vector<Run> DifferingRuns(const Frame& a, const Frame& b, int yFromTop) {
    std::vector<Run> runs;
    for (int x = 0; x < windowWidth; ++x) {
        if (!Differs(a, b, x, yFromTop)) continue;
        if (!runs.empty() && runs.back().second == x) {
            runs.back().second = x + 1;
        } else {
            runs.push_back({x, x + 1});
        }
    }
    return runs;
}

// Where texts printed at text-space x on one line should show, overlapping ones merged.
std::vector<Run> ExpectedRuns(const std::vector<std::pair<int, std::string>>& texts) {
    std::vector<Run> runs;
    for (const auto& [x, text] : texts) {
        if (text.empty()) continue;
        const float right = x + 5.0f * (text.size() - 1) + 8;
        const Run run{static_cast<int>(std::ceil(x * kTextScale - 0.5f)),
                      static_cast<int>(std::ceil(right * kTextScale - 0.5f))};
        if (!runs.empty() && run.first <= runs.back().second) {
            runs.back().second = run.second;
        } else {
            runs.push_back(run);
        }
    }
    return runs;
}

void ExpectRuns(const std::vector<Run>& actual, const std::vector<Run>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << "number of separate texts";
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1) << "start of text " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1) << "end of text " << i;
    }
}

// A point of the tables' 3-D layout, projected as the screens' camera sees it.
std::pair<int, int> Project(float x, float y, float z) {
    const double f = 1 / std::tan(22.5 * M_PI / 180);
    const double aspect = static_cast<double>(windowWidth) / windowHeight;
    const double depth = 4.6 - z;
    const double ndcX = f / aspect * (x - 1.95) / depth;
    const double ndcY = f * y / depth;
    return {static_cast<int>((ndcX + 1) / 2 * windowWidth),
            static_cast<int>((1 - ndcY) / 2 * windowHeight)};
}

// Whether row's flag shows: its centre differs from the row's bar (or the backdrop) just
// beside it. Needs the dark, uniform bars and backdrop of UseCodedFont.
bool FlagShown(const Frame& frame, float flagX, int row) {
    const float y = 0.716f - row / 10.8f + 0.0225f;
    const auto [x, yFromTop] = Project(flagX + 0.05f, y, 1.99f);
    const auto [besideX, besideY] = Project(flagX + 0.15f, y, 1.99f);
    return std::memcmp(PixelOf(frame, x, yFromTop), PixelOf(frame, besideX, besideY), 3) != 0;
}

// The pixel row through the middle of a text line at text-space y.
int TextLineRow(int textY) {
    return static_cast<int>(windowHeight - (textY + 4) * kTextScale);
}

int RowTextY(int row) {
    return 400 - 20 * row;
}

GLuint MakeTexture(int size, const std::vector<uint8_t>& rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return texture;
}

GLuint TransparentTexture() {
    static const GLuint texture = MakeTexture(1, {0, 0, 0, 0});
    return texture;
}

// Opaque and nearly black: text added over it never saturates.
GLuint DarkTexture() {
    static const GLuint texture = MakeTexture(1, {1, 1, 1, 255});
    return texture;
}

// Glyph cell (column c, row r from the top) is red 16c + 8, green 16r + 8.
GLuint CodedFontTexture() {
    static const GLuint texture = [] {
        std::vector<uint8_t> rgba(256 * 256 * 4);
        for (int t = 0; t < 256; ++t) {
            for (int s = 0; s < 256; ++s) {
                uint8_t* texel = &rgba[(t * 256 + s) * 4];
                texel[0] = static_cast<uint8_t>(s / 16 * 16 + 8);
                texel[1] = static_cast<uint8_t>((15 - t / 16) * 16 + 8);
                texel[2] = 128;
                texel[3] = 255;
            }
        }
        return MakeTexture(256, rgba);
    }();
    return texture;
}

// The character of glyph set 1 drawn at a pixel, from the colour the text added there;
// 0 where nothing was added.
char CharacterAt(const Frame& shown, const Frame& withoutText, int x, int yFromTop) {
    const uint8_t* with = PixelOf(shown, x, yFromTop);
    const uint8_t* without = PixelOf(withoutText, x, yFromTop);
    if (std::memcmp(with, without, 3) == 0) return 0;
    const int column = (with[0] - without[0]) / 16;
    const int row = (with[1] - without[1]) / 16;
    return static_cast<char>(row * 16 + column - 128 + 32);
}

// The text of the given length printed at text-space (x, y): each glyph is read where
// neither neighbour overlaps it, 4 units into its 5-unit step.
std::string TextAt(const Frame& shown, const Frame& withoutText, int x, int y, size_t length) {
    std::string text;
    for (size_t k = 0; k < length; ++k) {
        const int column = static_cast<int>((x + 5.0f * k + 4) * kTextScale);
        text += CharacterAt(shown, withoutText, column, TextLineRow(y));
    }
    return text;
}

class TableScreenTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ClearWorldCup();
        buttonLift[3] = 0;
        // The test panel is opaque and would hide the rows behind it; the lighting left by
        // other screens would tint the colours compared below.
        Swap(texMenu2, TransparentTexture());
        glDisable(GL_LIGHTING);
    }
    void TearDown() override {
        for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) *it->first = it->second;
        RemoveRosterFiles();
        ClearWorldCup();
        buttonLift[3] = 0;
    }

    // One frame of the screen with the background held still.
    static Frame Draw(Screen screen) {
        menuZoom = 0.5f;
        menuZoomReturning = false;
        screen();
        return Capture();
    }
    // Replaces a texture until the end of the test.
    void Swap(GLuint& name, GLuint replacement) {
        swapped.push_back({&name, name});
        name = replacement;
    }

    // Glyphs that name their characters, over a backdrop dark enough to read them on.
    void UseCodedFont() {
        Swap(texFont, CodedFontTexture());
        Swap(texMenuBG[menuBackgroundPick[6]], DarkTexture());
        Swap(texPlayerStat, DarkTexture());
        Swap(texStat, DarkTexture());
    }

    // The texts of one line: where they stand and what they say.
    static void ExpectLine(const Frame& shown, const Frame& withoutText, int y,
                           const std::vector<std::pair<int, std::string>>& texts) {
        SCOPED_TRACE("line at y " + std::to_string(y));
        ExpectRuns(DifferingRuns(shown, withoutText, TextLineRow(y)), ExpectedRuns(texts));
        for (const auto& [x, text] : texts) {
            EXPECT_EQ(TextAt(shown, withoutText, x, y, text.size()), text) << "at x " << x;
        }
    }

    static Frame DrawWithoutText(Screen screen) {
        const GLuint font = texFont;
        texFont = TransparentTexture();
        Frame frame = Draw(screen);
        texFont = font;
        return frame;
    }
    std::vector<std::pair<GLuint*, GLuint>> swapped;
};

struct HeadingCase {
    float language;
    std::vector<std::string> texts;  // number, first name, surname, nation; none if empty
};

TEST_F(TableScreenTest, HeadingsFollowTheLanguage) {
    WriteRosterFiles("Ann", "Lee", "0");
    competitorCount = 1;
    UseCodedFont();
    const HeadingCase cases[] = {
        {1, {"Nr.", "Imie:", "Nazwisko:", "Nacja:"}},
        {2, {"No:", "Name:", "Surname:", "Nation:"}},
        {3, {"Nr:", "Name:", "2 Name:", "Land:"}},
        {0, {}},
        {4, {}},
    };
    const struct {
        const char* name;
        Screen screen;
        int columns[4];
    } screens[] = {{"list", DrawCompetitorList, {90, 110, 160, 240}},
                   {"standings", DrawStandings, {90, 130, 180, 260}}};
    for (const auto& screen : screens) {
        for (const HeadingCase& c : cases) {
            SCOPED_TRACE(std::string(screen.name) + " language " + std::to_string(c.language));
            language = c.language;
            Draw(screen.screen);  // the first frame clears with the colour left before it
            const Frame withText = Draw(screen.screen);
            const Frame withoutText = DrawWithoutText(screen.screen);
            std::vector<std::pair<int, std::string>> texts;
            for (size_t i = 0; i < c.texts.size(); ++i) {
                texts.push_back({screen.columns[i], c.texts[i]});
            }
            ExpectLine(withText, withoutText, 420, texts);
        }
    }
}

TEST_F(TableScreenTest, TheListShowsEveryFlagEntryAndEveryName) {
    // Five flag lines, two of them without a flag of their own; three names.
    WriteRosterFiles("Ann\nBo\nCy", "Lee\nKim\nMa", "0\n21\n22\n99\n5");
    UseCodedFont();
    Draw(DrawCompetitorList);
    const Frame shown = Draw(DrawCompetitorList);
    const Frame withoutText = DrawWithoutText(DrawCompetitorList);

    const bool flagShown[] = {true, true, false, false, true, false};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(FlagShown(shown, 1.6f, row), flagShown[row]) << "flag of row " << row;
        const bool named = row < 3;
        EXPECT_EQ(Differs(shown, withoutText, 150, TextLineRow(RowTextY(row))), named)
            << "number of row " << row;
    }
    ExpectLine(shown, withoutText, RowTextY(1), {{90, "2"}, {110, "Bo"}, {160, "Kim"}});
    EXPECT_EQ(roster[3].flagIndex, 99);
}

TEST_F(TableScreenTest, TheStandingsShowResultsInRosterOrder) {
    WriteRosterFiles("Ann\nBo\nCy", "Lee\nKim\nMa", "1\n2\n3");
    competitorCount = 3;
    roster[1].distance = 123;
    roster[1].points = -5;
    roster[2].distance = 7;
    roster[2].points = -150;  // four characters: more than the record's text holds
    UseCodedFont();
    Draw(DrawStandings);
    const Frame shown = Draw(DrawStandings);
    const Frame withoutText = DrawWithoutText(DrawStandings);

    // Not jumped yet: "0 m" and "0 p.".
    ExpectLine(
        shown, withoutText, RowTextY(0),
        {{90, "1"}, {130, "Ann"}, {180, "Lee"}, {320, "0"}, {336, "m"}, {375, "0"}, {396, "p."}});
    ExpectLine(
        shown, withoutText, RowTextY(1),
        {{90, "2"}, {130, "Bo"}, {180, "Kim"}, {320, "123"}, {336, "m"}, {375, "-5"}, {396, "p."}});
    ExpectLine(
        shown, withoutText, RowTextY(2),
        {{90, "3"}, {130, "Cy"}, {180, "Ma"}, {320, "7"}, {336, "m"}, {375, "-150"}, {401, "p."}});
    EXPECT_STREQ(roster[1].distanceText, "123");
    EXPECT_STREQ(roster[1].pointsText, "-5");
    EXPECT_STREQ(roster[2].pointsText, "-15") << "what fits, terminated";
}

// A number wider than the layout's room pushes its unit right, keeping the gap that a
// three-character number has before it.
TEST_F(TableScreenTest, UnitsFollowNumbersOfTwoToFiveCharacters) {
    WriteRosterFiles("A\nB\nC\nD", "W\nX\nY\nZ", "1\n2\n3\n4");
    competitorCount = 4;
    const struct {
        int distance, points;
        int metresX, pointsUnitX;
    } cases[] = {
        {12, -5, 336, 396}, {123, -98, 336, 396}, {1234, -148, 341, 401}, {-1234, -1480, 346, 406}};
    for (int k = 0; k < 4; ++k) {
        roster[k].distance = cases[k].distance;
        roster[k].points = cases[k].points;
    }
    UseCodedFont();
    const Frame shown = Draw(DrawStandings);
    const Frame withoutText = DrawWithoutText(DrawStandings);
    for (int k = 0; k < 4; ++k) {
        const std::string number = std::to_string(k + 1);
        ExpectLine(shown, withoutText, RowTextY(k),
                   {{90, number},
                    {130, std::string(1, static_cast<char>('A' + k))},
                    {180, std::string(1, static_cast<char>('W' + k))},
                    {320, std::to_string(cases[k].distance)},
                    {cases[k].metresX, "m"},
                    {375, std::to_string(cases[k].points)},
                    {cases[k].pointsUnitX, "p."}});
    }
}

TEST_F(TableScreenTest, WithOpponentsTheStandingsRankAndSortOnAHeadingClick) {
    WriteRosterFiles("Ann\nBo\nCy", "Lee\nKim\nMa", "1\n2\n3");
    competitorCount = 3;
    const int points[3] = {90, 120, 90};
    for (int k = 0; k < 3; ++k) {
        roster[k].distance = 100 + k;
        roster[k].points = points[k];
    }
    gameOptions.opponents = true;
    UseCodedFont();
    GameState = WorldCupResults;
    Frame shown = Draw(DrawStandings);
    Frame withoutText = DrawWithoutText(DrawStandings);
    ExpectLine(shown, withoutText, RowTextY(0),
               {{62, "2."},
                {90, "1"},
                {130, "Ann"},
                {180, "Lee"},
                {320, "100"},
                {336, "m"},
                {375, "90"},
                {396, "p."}});
    ExpectLine(shown, withoutText, RowTextY(1),
               {{62, "1."},
                {90, "2"},
                {130, "Bo"},
                {180, "Kim"},
                {320, "101"},
                {336, "m"},
                {375, "120"},
                {396, "p."}});
    // The heading line, in client pixels.
    mouseX = 130 * windowWidth / 640;
    mouseY = windowHeight - 424 * windowHeight / 480;
    HandleMenuClick();
    EXPECT_TRUE(standingsSortedByPoints);
    EXPECT_EQ(GameState, WorldCupResults);
    shown = Draw(DrawStandings);
    withoutText = DrawWithoutText(DrawStandings);
    EXPECT_EQ(TextAt(shown, withoutText, 130, RowTextY(0), 2), "Bo");
    EXPECT_EQ(TextAt(shown, withoutText, 130, RowTextY(1), 3), "Ann");
    EXPECT_EQ(TextAt(shown, withoutText, 130, RowTextY(2), 2), "Cy") << "ties keep roster order";
    EXPECT_EQ(TextAt(shown, withoutText, 62, RowTextY(2), 2), "2.") << "ties share the place";
    HandleMenuClick();
    EXPECT_FALSE(standingsSortedByPoints);
    gameOptions.opponents = false;
}

TEST_F(TableScreenTest, TheWheelScrollsALongTableByRowsAndBackToTheFirstPage) {
    WriteRosterFiles(JoinLines(NumberedLines("F", 25)), JoinLines(NumberedLines("S", 25)),
                     JoinLines(NumberedLines("", 25)));
    competitorCount = 25;
    UseCodedFont();
    auto wheel = [](int notches) {
        const auto delta = static_cast<uint16_t>(static_cast<int16_t>(120 * notches));
        WindowProcedure(WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, 0);
    };
    for (int state : {WorldCupCompetitors, WorldCupResults}) {
        SCOPED_TRACE(state);
        GameState = state;
        Screen screen = state == WorldCupResults ? DrawStandings : DrawCompetitorList;
        const Frame firstPage = Draw(screen);
        wheel(-3);  // towards the user: further down the table
        EXPECT_EQ(tableScrollRows, 3);
        Frame shown = Draw(screen);
        Frame withoutText = DrawWithoutText(screen);
        EXPECT_EQ(TextAt(shown, withoutText, 90, RowTextY(0), 1), "4");
        wheel(-10);
        EXPECT_EQ(tableScrollRows, 5) << "the last page ends with the last row";
        wheel(8);
        EXPECT_EQ(tableScrollRows, 0);
        const Frame again = Draw(screen);
        EXPECT_TRUE(again == firstPage) << "the first page as it always was";
    }
    GameState = MainMenu;
    wheel(-3);
    EXPECT_EQ(tableScrollRows, 0) << "the menus do not scroll";
}

TEST_F(TableScreenTest, StandingsRowsAreBoundedByTheCompetitorCount) {
    WriteRosterFiles(JoinLines(NumberedLines("N", 5)), JoinLines(NumberedLines("S", 5)),
                     "1\n2\n3\n4\n5");
    competitorCount = 3;
    std::strcpy(roster[3].firstName, "Keep");
    UseCodedFont();
    Draw(DrawStandings);
    const Frame shown = Draw(DrawStandings);
    const Frame withoutText = DrawWithoutText(DrawStandings);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(FlagShown(shown, 1.7f, row), row < 3) << "flag of row " << row;
        EXPECT_EQ(Differs(shown, withoutText, 150, TextLineRow(RowTextY(row))), row < 3)
            << "number of row " << row;
    }
    EXPECT_STREQ(roster[3].firstName, "Keep") << "read no further than the count";

    // More competitors than lines: the rows past the files' ends stand empty but numbered.
    WriteRosterFiles("A\nB", "X\nY", "1\n2");
    competitorCount = 4;
    const Frame longer = Draw(DrawStandings);
    const Frame longerWithoutText = DrawWithoutText(DrawStandings);
    EXPECT_STREQ(roster[3].firstName, "");
    ExpectLine(longer, longerWithoutText, RowTextY(3),
               {{90, "4"}, {320, "0"}, {336, "m"}, {375, "0"}, {396, "p."}});
}

TEST_F(TableScreenTest, TheBackButtonRisesWhileTheMouseIsOverIt) {
    WriteRosterFiles("Ann", "Lee", "0");
    competitorCount = 1;
    const struct {
        int x, y;
        bool over;
    } points[] = {{680, 630, true}, {680, 685, true}, {679, 650, false}, {700, 686, false}};
    const auto [buttonX, buttonY] = Project(2.95f, -0.8f, 1.9f);
    for (Screen screen : {DrawCompetitorList, DrawStandings}) {
        for (const auto& point : points) {
            SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
            mouseX = point.x;
            mouseY = point.y;
            buttonLift[3] = 0;
            Draw(screen);
            EXPECT_FLOAT_EQ(buttonLift[3], point.over ? 0.05f : 0);
        }

        // Lit white while the mouse is over it, dimmed to 0.9 otherwise.
        mouseX = mouseY = 0;
        buttonLift[3] = 0;
        const Frame away = Draw(screen);
        mouseX = 800;
        mouseY = 650;
        buttonLift[3] = 0;
        const Frame over = Draw(screen);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(PixelOf(away, buttonX, buttonY)[c],
                        0.9 * PixelOf(over, buttonX, buttonY)[c], 1.5)
                << "channel " << c;
        }

        // Up to 0.4 and less than one step more, then back down to 0 or just below.
        for (int frame = 0; frame < 12; ++frame) screen();
        EXPECT_GE(buttonLift[3], 0.4f);
        EXPECT_LT(buttonLift[3], 0.45f);
        mouseX = 679;
        for (int frame = 0; frame < 12; ++frame) screen();
        EXPECT_LE(buttonLift[3], 0);
        EXPECT_GT(buttonLift[3], -0.05f);
    }
}

TEST_F(TableScreenTest, TheBackgroundDriftsOutAndBack) {
    WriteRosterFiles("Ann", "Lee", "0");
    competitorCount = 1;
    const struct {
        float speed, zoom;
        bool returning;
        float zoomAfter;
        bool returningAfter;
    } cases[] = {
        {1, 0, false, 0.01f, false},      {0.5f, 0, false, 0.005f, false},
        {1, 2.195f, false, 2.195f, true}, {1, 1, true, 0.99f, true},
        {1, 0.005f, true, -0.005f, true}, {1, -0.005f, true, -0.005f, false},
    };
    for (Screen screen : {DrawCompetitorList, DrawStandings}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.zoom));
            speedFactor = c.speed;
            menuZoom = c.zoom;
            menuZoomReturning = c.returning;
            GLint depthBefore = 0, depthAfter = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
            screen();
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
            EXPECT_NEAR(menuZoom, c.zoomAfter, 1e-6);
            EXPECT_EQ(menuZoomReturning, c.returningAfter);
            EXPECT_EQ(depthAfter, depthBefore) << "every push has its pop";
        }
    }
}

}  // namespace

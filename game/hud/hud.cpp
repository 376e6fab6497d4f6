// SPDX-License-Identifier: GPL-3.0-or-later
// The yellow texts over the jump scene: the wind figures all the time, the five marks, the
// distance and the points once the jumper is on the ground past the edge, and in the World
// Cup the competitor's start number and name. The World Cup variant also records the jump in
// the competitor's roster entry, in every frame after the landing, so the record follows any
// later re-roll of the marks until the click that ends the jump.
//
// Positions are in the 640 x 480 text space of PrintText, origin at the lower left; the plates
// of the overlay drawn just before sit under them.
#include "game/hud/hud.h"

#include <GL/gl.h>

#include <cstdio>
#include <initializer_list>

#include "game/assets/assets.h"
#include "game/assets/game_options.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"

namespace {

// Room for any value: "%g" of a float takes up to 13 characters, "%.0f" of a whole distance
// and "%d" up to 11.
constexpr int kTextSize = 48;

char markTexts[5][kTextSize];
char distanceText[kTextSize];
char pointsText[kTextSize];
char windTexts[3][kTextSize];
char startNumberText[kTextSize];

struct Place {
    int x, y;
};

constexpr Place kMarkPlaces[5] = {{35, 26}, {115, 26}, {190, 26}, {270, 26}, {345, 26}};
constexpr int kUnitOffset = 10;  // a mark's unit stands 10 to its right
constexpr Place kDistancePlace = {230, 7};
constexpr Place kMetresPlace = {248, 7};
constexpr Place kPointsPlace = {348, 7};
constexpr Place kPointsUnitPlace = {378, 7};
constexpr int kWindX = 402;
constexpr int kWindUnitX = 422;
constexpr int kLowerWindY = 25, kMiddleWindY = 35, kUpperWindY = 45;
constexpr Place kStartNumberPlace = {15, 7};
constexpr Place kFirstNamePlace = {50, 7};
constexpr Place kSurnamePlace = {90, 7};

// Yellow (255 clamps to 1), added onto the picture.
void PrintHudText(Place place, const char* text) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    PrintText(place.x, place.y, text, 0);
}

// "pkt" in Polish and German, "pts" in English, nothing without a language.
const char* PointsUnit() {
    if (language == 1.0f || language == 3.0f) return "pkt";
    if (language == 2.0f) return "pts";
    return nullptr;
}

void PrintPointsUnit(Place place) {
    const char* unit = PointsUnit();
    if (unit != nullptr) PrintHudText(place, unit);
}

// Smoothing blurs the bitmap glyphs; only the highest detail has it on.
void SetTextSmoothing(bool on) {
    if (detailLevel != 3.0f) return;
    for (GLenum smoothing : {GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_POINT_SMOOTH}) {
        if (on) {
            glEnable(smoothing);
        } else {
            glDisable(smoothing);
        }
    }
}

// On the ground past the take-off edge.
bool JumperHasLanded() {
    return jump.posZ > currentHill.landingZ[0] && jump.groundY >= jump.posY;
}

// The overlay's status bar condition: before the start, or on the ground past the first
// half-width value.
bool StatusShown() {
    return jump.readyToStart ||
           (jump.groundY >= jump.posY && jump.posZ > currentHill.landingHalfWidth[0]);
}

// The marks, the distance and the points, scored afresh; the World Cup also keeps them in
// the competitor's record (none when the competitor is outside the roster).
void DrawLandedFigures(float base, CompetitorRecord* record) {
    for (int judge = 0; judge < 5; ++judge) {
        std::snprintf(markTexts[judge], kTextSize, "%g", judgeMarks[judge]);
        PrintHudText(kMarkPlaces[judge], markTexts[judge]);
        PrintPointsUnit({kMarkPlaces[judge].x + kUnitOffset, kMarkPlaces[judge].y});
    }

    const int distance = ShownDistance();
    if (record != nullptr) record->distance = distance;
    std::snprintf(distanceText, kTextSize, "%.0f", static_cast<float>(distance));
    PrintHudText(kDistancePlace, distanceText);
    PrintHudText(kMetresPlace, "m");

    jump.jumpPoints = ScoreJump(static_cast<float>(distance), base);
    if (record != nullptr) record->points = static_cast<int32_t>(jump.jumpPoints);
    std::snprintf(pointsText, kTextSize, "%g", jump.jumpPoints);
    PrintHudText(kPointsPlace, pointsText);
    PrintPointsUnit(kPointsUnitPlace);
}

void DrawCompetitorName(int competitor, const CompetitorRecord* record) {
    std::snprintf(startNumberText, kTextSize, "%d", competitor + 1);
    PrintHudText(kStartNumberPlace, startNumberText);
    if (record == nullptr) return;
    PrintHudText(kFirstNamePlace, record->firstName);
    PrintHudText(kSurnamePlace, record->surname);
}

// Winds are kept in tenths of m/s.
void DrawWind(int index, float wind, int y) {
    std::snprintf(windTexts[index], kTextSize, "%g", wind / 10);
    PrintHudText({kWindX, y}, windTexts[index]);
    PrintHudText({kWindUnitX, y}, "m/s");
}

void DrawWinds() {
    DrawWind(2, wind3, kLowerWindY);
    DrawWind(1, wind2, kMiddleWindY);
    DrawWind(0, wind1, kUpperWindY);
}

enum class Variant { Training, WorldCup };

void DrawHud(Variant variant, int competitor) {
    const bool worldCup = variant == Variant::WorldCup;
    // Only a competitor inside the roster has a record to read or write.
    CompetitorRecord* record =
        worldCup && competitor >= 0 && competitor < kRosterSize ? &roster[competitor] : nullptr;

    SetTextSmoothing(false);
    if (JumperHasLanded()) {
        DrawLandedFigures(worldCup ? kWorldCupPointsBase : kTrainingPointsBase, record);
    }
    // With the hints on, the name stays up during the flight, beside the body angle.
    const bool nameInFlight = gameOptions.hints && jump.inFlight;
    if (worldCup && (StatusShown() || nameInFlight)) DrawCompetitorName(competitor, record);
    DrawWinds();
    DrawReplayHud(worldCup);
    DrawGuidance();
    SetTextSmoothing(true);
}

}  // namespace

void DrawJumpHud() {
    DrawHud(Variant::Training, 0);
}

void DrawCupJumpHud(int competitor) {
    DrawHud(Variant::WorldCup, competitor);
}

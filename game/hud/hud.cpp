// SPDX-License-Identifier: GPL-3.0-or-later
// The yellow texts over the jump scene: the wind figures all the time, the five marks, the
// distance and the points once the jumper is on the ground past the edge (scored by the pass
// that took the picture, so they follow any re-roll of the marks), and in the World Cup the
// competitor's start number and name.
//
// Positions are in the 640 x 480 text space of PrintText, origin at the lower left; the plates
// of the overlay drawn just before sit under them.
#include "game/hud/hud.h"

#include <GL/gl.h>

#include <cstdio>
#include <initializer_list>

#include "game/assets/assets.h"
#include "game/online/online.h"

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
    PrintYellowText(place.x, place.y, text, 0);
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

// The overlay's status bar condition: before the start, or on the ground past the first
// half-width value.
bool StatusShown(const JumpState& state) {
    return state.readyToStart ||
           (state.groundY >= state.posY && state.posZ > currentHill.landingHalfWidth[0]);
}

// The marks, the distance and the points as the pass scored them.
void DrawLandedFigures(const JumpScenePicture& picture) {
    for (int judge = 0; judge < 5; ++judge) {
        std::snprintf(markTexts[judge], kTextSize, "%g", picture.judgeMarks[judge]);
        PrintHudText(kMarkPlaces[judge], markTexts[judge]);
        PrintPointsUnit({kMarkPlaces[judge].x + kUnitOffset, kMarkPlaces[judge].y});
    }

    if (picture.measuredHill) {
        // Half metres: the unit follows the longer figure.
        std::snprintf(distanceText, kTextSize, "%.1f m", picture.measuredDistance);
        PrintHudText(kDistancePlace, distanceText);
    } else {
        std::snprintf(distanceText, kTextSize, "%.0f", static_cast<float>(picture.shownDistance));
        PrintHudText(kDistancePlace, distanceText);
        PrintHudText(kMetresPlace, "m");
    }

    std::snprintf(pointsText, kTextSize, "%g", picture.points);
    PrintHudText(kPointsPlace, pointsText);
    PrintPointsUnit(kPointsUnitPlace);
}

void DrawCompetitorName(const JumpScenePicture& picture) {
    std::snprintf(startNumberText, kTextSize, "%d", picture.competitor + 1);
    PrintHudText(kStartNumberPlace, startNumberText);
    if (!picture.competitorKnown) return;
    PrintHudText(kFirstNamePlace, picture.firstName);
    PrintHudText(kSurnamePlace, picture.surname);
}

// Winds are kept in tenths of m/s.
void DrawWind(int index, float wind, int y) {
    std::snprintf(windTexts[index], kTextSize, "%g", wind / 10);
    PrintHudText({kWindX, y}, windTexts[index]);
    PrintHudText({kWindUnitX, y}, "m/s");
}

void DrawWinds(const float (&wind)[3]) {
    DrawWind(2, wind[2], kLowerWindY);
    DrawWind(1, wind[1], kMiddleWindY);
    DrawWind(0, wind[0], kUpperWindY);
}

}  // namespace

void DrawJumpHud(const JumpScenePicture& picture) {
    const bool worldCup = picture.variant == JumpSceneVariant::WorldCup;
    SetTextSmoothing(false);
    if (picture.landed) DrawLandedFigures(picture);
    // With the hints on, the name stays up during the flight, beside the body angle.
    const bool nameInFlight = picture.hints && picture.scene.inFlight;
    if (worldCup && (StatusShown(picture.scene) || nameInFlight)) DrawCompetitorName(picture);
    DrawWinds(picture.wind);
    DrawReplayHud(picture);
    DrawOnlineHudNote();
    DrawGuidance(picture);
    SetTextSmoothing(true);
}

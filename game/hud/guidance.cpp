// SPDX-License-Identifier: GPL-3.0-or-later
// Guidance for a newcomer, drawn over the jump scene while the hints switch is on: one line
// in the status bar saying what the next click does, and the jump's feedback (where the
// take-off was against the edge, the speed there, the body angle in flight, the jump's
// number in the World Cup and the session's best training jumps).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/hud/hud.h"

namespace {

constexpr int kHintX = 10;
constexpr int kHintY = 16;  // the upper half of the bar; names and figures use the lower
constexpr int kTakeoffX = 10;
constexpr int kTakeoffY = 40;  // just above the flag plates
constexpr int kJumpCountY = 52;
constexpr int kAngleX = 180;  // after the longest surname
constexpr int kAngleY = 7;
constexpr int kSessionX = 10;
constexpr int kSessionTopY = 340;
constexpr int kSessionLineHeight = 12;
constexpr float kKmhPerUnit = 3.6f;  // the in-run speed is in metres per second of jump clock
constexpr float kLateMargin = 0.5f;  // the take-off click counts until this far past the edge

const Words kHintWords[] = {
    {"Kliknij, aby włączyć wiatr", "Click to start the wind", "Klicken, um den Wind zu starten"},
    {"Kliknij, aby wystartować", "Click to start", "Klicken zum Start"},
    {"Przygotuj się...", "Get ready...", "Mach dich bereit..."},
    {"Kliknij na progu, aby skoczyć!", "Click at the edge to jump!",
     "Am Schanzentisch klicken zum Absprung!"},
    {"Przesuń mysz w dół, aby się pochylić — lewy: lądowanie obunóż, prawy: telemark",
     "Move the mouse down to lean forward — left click: two-footed, right click: telemark",
     "Maus nach unten: nach vorn lehnen — links: beidbeinig landen, rechts: Telemark"},
    {"Kliknij, aby kontynuować", "Click to continue", "Klicken zum Fortfahren"},
    {"Kliknij, aby kontynuować: następny zawodnik", "Click to continue with the next competitor",
     "Klicken zum Fortfahren: nächster Springer"},
    {"Skacze komputer — kliknij, aby pominąć", "The computer jumps — click to skip",
     "Der Computer springt — klicken zum Überspringen"},
};

bool InJumpScene(const JumpScenePicture& picture) {
    return picture.gameState == TrainingJump || picture.gameState == WorldCupJump;
}

float Edge() {
    return currentHill.inrunZ[11];
}

bool OnTheGroundAfterTheJump(const JumpState& state) {
    return (state.twoFootLanding || state.telemarkLanding || state.fallen) &&
           state.posY <= state.groundY;
}

bool TakeoffMissed(const JumpState& state) {
    return state.runStarted && !state.inFlight && state.posZ > Edge() + kLateMargin;
}

// White added onto the dark status bar.
void PrintGuidance(int x, int y, const std::string& text) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(1, 1, 1);
    PrintText(x, y, text.c_str(), 0);
}

// Dark blue laid over the snow and the sky, where added light would vanish.
void PrintOverScene(int x, int y, const std::string& text) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.05f, 0.1f, 0.35f, 1);
    PrintText(x, y, text.c_str(), 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void DrawTakeoffFeedback(const JumpState& jump) {
    if (TakeoffMissed(jump)) {
        const Words late = {"za późno: bez wybicia", "late: no take-off", "zu spät: kein Absprung"};
        PrintOverScene(kTakeoffX, kTakeoffY, FontText(InLanguage(late)));
        return;
    }
    if (!jump.inFlight) return;
    const float before = Edge() - jump.takeoffZ;
    const Words beforeWords = {"Wybicie %.1f m przed progiem, %.0f km/h",
                               "Take-off %.1f m before the edge, %.0f km/h",
                               "Absprung %.1f m vor dem Tisch, %.0f km/h"};
    const Words afterWords = {"Wybicie %.1f m za progiem, %.0f km/h",
                              "Take-off %.1f m after the edge, %.0f km/h",
                              "Absprung %.1f m nach dem Tisch, %.0f km/h"};
    // Rounded to the tenth shown, so 0.04 m past the edge reads "0.0 m before".
    const bool after = std::round(before * 10) < 0;
    char text[96];
    std::snprintf(text, sizeof text, InLanguage(after ? afterWords : beforeWords),
                  std::fabs(before), jump.flightSpeed * kKmhPerUnit);
    PrintOverScene(kTakeoffX, kTakeoffY, FontText(text));
}

// The body angle while the mouse steers it.
void DrawBodyAngle(const JumpState& jump) {
    if (!jump.inFlight || jump.landingDone || jump.posY <= jump.groundY) return;
    const Words lean = {"Pochylenie %.0f°", "Lean %.0f°", "Neigung %.0f°"};
    PrintGuidance(kAngleX, kAngleY, FontText(Formatted(InLanguage(lean), jump.bodyAngle).c_str()));
}

bool HasLanded(const JumpState& state) {
    return state.posZ > currentHill.landingZ[0] && state.groundY >= state.posY;
}

void DrawJumpCount(const JumpScenePicture& picture) {
    if (picture.gameState != WorldCupJump || !HasLanded(picture.scene)) return;
    const Words words = {"Skok %d/%d", "Jump %d/%d", "Sprung %d/%d"};
    char text[64];
    std::snprintf(text, sizeof text, InLanguage(words), picture.competitor + 1,
                  std::max(1, picture.competitorCount));
    PrintOverScene(kTakeoffX, kJumpCountY, FontText(text));
}

std::vector<TrainingResult> ResultsBestFirst(const JumpScenePicture& picture) {
    std::vector<TrainingResult> results(picture.session, picture.session + picture.sessionCount);
    std::stable_sort(
        results.begin(), results.end(),
        [](const TrainingResult& a, const TrainingResult& b) { return a.points > b.points; });
    return results;
}

void DrawSessionResults(const JumpScenePicture& picture) {
    if (picture.gameState != TrainingJump || !HasLanded(picture.scene)) return;
    if (picture.sessionCount == 0) return;
    const Words heading = {"Ostatnie skoki:", "Last jumps:", "Letzte Sprünge:"};
    int y = kSessionTopY;
    PrintOverScene(kSessionX, y, FontText(InLanguage(heading)));
    for (const TrainingResult& result : ResultsBestFirst(picture)) {
        y -= kSessionLineHeight;
        char text[64];
        std::snprintf(text, sizeof text, "%d m  %g", result.distance, result.points);
        PrintOverScene(kSessionX, y, text);
    }
}

}  // namespace

const char* GuidanceHint(const JumpScenePicture& picture) {
    if (!InJumpScene(picture)) return nullptr;
    const JumpState& jump = picture.scene;
    const bool worldCup = picture.gameState == WorldCupJump;
    if (picture.computerJumps) return InLanguage(kHintWords[7]);
    if (jump.readyToStart) {
        return InLanguage(kHintWords[picture.windClicks == 0 && !jump.windStarted ? 0 : 1]);
    }
    if (OnTheGroundAfterTheJump(jump)) return InLanguage(kHintWords[worldCup ? 6 : 5]);
    if (jump.inrunActive && jump.crouchRamping) return InLanguage(kHintWords[2]);
    if (jump.inrunActive && jump.posZ <= Edge() + kLateMargin) return InLanguage(kHintWords[3]);
    if (jump.airborne) return InLanguage(kHintWords[4]);
    return nullptr;
}

bool GuidanceShown(const JumpScenePicture& picture) {
    return picture.hints && GuidanceHint(picture) != nullptr;
}

void DrawGuidance(const JumpScenePicture& picture) {
    if (!picture.hints) return;
    if (const char* hint = GuidanceHint(picture)) PrintGuidance(kHintX, kHintY, FontText(hint));
    DrawTakeoffFeedback(picture.scene);
    DrawBodyAngle(picture.scene);
    DrawJumpCount(picture);
    DrawSessionResults(picture);
}

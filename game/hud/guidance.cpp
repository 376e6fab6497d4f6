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
constexpr int kSceneLineY = 64;  // over the scene, above the jump's count
constexpr int kSecondSceneLineY = 76;
constexpr float kLateMargin = 0.5f;  // the take-off click counts until this far past the edge

// Before the take-off each line also says what comes after it, so a newcomer knows the
// lean and the landing click before the flight begins.
const Words kHintWords[] = {
    {"Kliknij, aby włączyć wiatr — potem start, wybicie na progu, pochylenie myszą, klik na "
     "lądowanie",
     "Click to start the wind — next: start, jump at the edge, lean with the mouse, click to land",
     "Klicken: Wind starten — dann Start, Absprung am Tisch, Maus zum Neigen, Klick zum Landen"},
    {"Kliknij, aby wystartować — potem klik na progu, pochylenie myszą, lewy/prawy: lądowanie",
     "Click to start — then click at the edge, lean with the mouse, left/right click to land",
     "Klicken zum Start — dann am Tisch abspringen, mit der Maus neigen, links/rechts landen"},
    {"Przygotuj się... potem kliknij na progu, aby skoczyć",
     "Get ready... then click at the edge to jump",
     "Mach dich bereit... dann am Schanzentisch klicken"},
    {"Kliknij na progu, aby skoczyć! Potem mysz w dół: pochylenie, lewy/prawy: lądowanie",
     "Click at the edge to jump! Then mouse down to lean, left or right click to land",
     "Am Schanzentisch klicken zum Absprung! Dann Maus nach unten, links/rechts landen"},
    {"Przesuń mysz w dół, aby się pochylić — lewy: lądowanie obunóż, prawy: telemark",
     "Move the mouse down to lean forward — left click: two-footed, right click: telemark",
     "Maus nach unten: nach vorn lehnen — links: beidbeinig landen, rechts: Telemark"},
    {"Kliknij, aby kontynuować", "Click to continue", "Klicken zum Fortfahren"},
    {"Kliknij, aby kontynuować: następny zawodnik", "Click to continue with the next competitor",
     "Klicken zum Fortfahren: nächster Springer"},
    {"Skacze komputer — kliknij, aby pominąć", "The computer jumps — click to skip",
     "Der Computer springt — klicken zum Überspringen"},
};

// During a replay a click ends it rather than doing what the jump would ask for.
const Words kReplayWords = {"Powtórka — kliknij lub Escape, aby zakończyć",
                            "Replay — click or Escape to end it",
                            "Wiederholung — Klick oder Escape beendet sie"};

// What the status bar says once the jumper lies on the snow.
const Words kJudgesMarking = {"Sędziowie oceniają...", "The judges are marking...",
                              "Die Punktrichter werten..."};
const Words kTwoFootedWords = {"Lądowanie: obunóż", "Landing: two-footed", "Landung: beidbeinig"};
const Words kTelemarkWords = {"Lądowanie: telemark", "Landing: telemark", "Landung: Telemark"};
const Words kNoLandingWords = {
    "Upadek: nie wybrano lądowania — kliknij lewym lub prawym przed dotknięciem śniegu",
    "Fall: no landing chosen — click left or right before the skis touch",
    "Sturz: keine Landung gewählt — links oder rechts klicken, bevor die Ski aufsetzen"};
const Words kLateLandingWords = {"Upadek: lądowanie wybrane za późno",
                                 "Fall: landing chosen too late", "Sturz: Landung zu spät gewählt"};
const Words kNoTakeoffWords = {"Upadek: bez wybicia — kliknij na progu, aby skoczyć",
                               "Fall: no take-off — click at the edge to jump",
                               "Sturz: kein Absprung — am Schanzentisch klicken"};
const Words kLastJumpWords = {"Poprzedni skok — ", "Last jump — ", "Letzter Sprung — "};
const Words kResultWords = {"Wynik: %d m, %g pkt", "Result: %d m, %g pts",
                            "Ergebnis: %d m, %g Pkt"};

// What the sign of the wind does; the upper figure's wind blows twice as hard over the
// first part of the landing hill.
const Words kWindMeaning = {
    "Wiatr: + niesie dalej, - skraca lot; górna wartość liczy się podwójnie tuż za progiem",
    "Wind: + carries you further, - brings you down sooner; the top figure counts double near "
    "the edge",
    "Wind: + trägt weiter, - drückt früher herunter; der obere Wert zählt am Tisch doppelt"};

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

// Frozen at the take-off click: where it came against the edge and the speed along the
// in-run there, in km/h of the jump's own time, the same at every game speed.
void DrawTakeoffFeedback(const JumpScenePicture& picture) {
    const JumpState& state = picture.scene;
    if (TakeoffMissed(state)) {
        const Words late = {"za późno: bez wybicia", "late: no take-off", "zu spät: kein Absprung"};
        PrintOverScene(kTakeoffX, kTakeoffY, FontText(InLanguage(late)));
        return;
    }
    if (!state.inFlight || !picture.tookOff) return;
    const float before = Edge() - state.takeoffZ;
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
                  std::fabs(before), picture.takeoffKmh);
    PrintOverScene(kTakeoffX, kTakeoffY, FontText(text));
}

// The body angle while the mouse steers it.
void DrawBodyAngle(const JumpState& state) {
    if (!state.inFlight || state.landingDone || state.posY <= state.groundY) return;
    const Words lean = {"Pochylenie %.0f°", "Lean %.0f°", "Neigung %.0f°"};
    PrintGuidance(kAngleX, kAngleY, FontText(Formatted(InLanguage(lean), state.bodyAngle).c_str()));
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

// Null for a jump still on its way.
const Words* EndingWords(JumpEnding ending) {
    switch (ending) {
        case JumpEnding::TwoFooted:
            return &kTwoFootedWords;
        case JumpEnding::Telemark:
            return &kTelemarkWords;
        case JumpEnding::FallNoLanding:
            return &kNoLandingWords;
        case JumpEnding::FallLateLanding:
            return &kLateLandingWords;
        case JumpEnding::FallNoTakeoff:
            return &kNoTakeoffWords;
        case JumpEnding::None:
            break;
    }
    return nullptr;
}

bool IsFall(JumpEnding ending) {
    return ending == JumpEnding::FallNoLanding || ending == JumpEnding::FallLateLanding ||
           ending == JumpEnding::FallNoTakeoff;
}

// Before the start: what the wind figures mean, and why the last jump fell (a late landing
// click also starts the next jump, so its line would otherwise never be read).
void DrawBeforeTheStart(const JumpScenePicture& picture) {
    PrintOverScene(kHintX, kSceneLineY, FontText(InLanguage(kWindMeaning)));
    if (!IsFall(picture.previousEnding)) return;
    const std::string line =
        std::string(InLanguage(kLastJumpWords)) + InLanguage(*EndingWords(picture.previousEnding));
    PrintOverScene(kHintX, kSecondSceneLineY, FontText(line.c_str()));
}

// On the snow: the judges at work while the marks roll, then how the jump ended, and its
// result once it stands (a flight that may still lift off the snow can add to it); the
// click that goes on is named over the scene.
void DrawAfterTheJump(const JumpScenePicture& picture, const char* hint) {
    const Words* ending = EndingWords(picture.ending);
    const JumpState& state = picture.scene;
    const bool marksRoll = state.twoFootRamping || state.telemarkRamping || state.fallRamping;
    if (picture.landed && marksRoll) {
        PrintGuidance(kHintX, kHintY, FontText(InLanguage(kJudgesMarking)));
    } else if (ending != nullptr) {
        PrintGuidance(kHintX, kHintY, FontText(InLanguage(*ending)));
    }
    if (picture.settled) {
        char text[96];
        std::snprintf(text, sizeof text, InLanguage(kResultWords), picture.settledDistance,
                      picture.settledPoints);
        PrintOverScene(kHintX, kSecondSceneLineY, FontText(text));
    }
    if (hint != nullptr && !picture.endingClickWaits) {
        PrintOverScene(kHintX, kSceneLineY, FontText(hint));
    }
}

}  // namespace

const char* GuidanceHint(const JumpScenePicture& picture) {
    if (!InJumpScene(picture)) return nullptr;
    if (picture.replaying) return InLanguage(kReplayWords);
    const JumpState& shown = picture.scene;
    const bool worldCup = picture.gameState == WorldCupJump;
    if (picture.computerJumps) return InLanguage(kHintWords[7]);
    if (shown.readyToStart) {
        return InLanguage(kHintWords[picture.windClicks == 0 && !shown.windStarted ? 0 : 1]);
    }
    if (OnTheGroundAfterTheJump(shown)) return InLanguage(kHintWords[worldCup ? 6 : 5]);
    if (shown.inrunActive && shown.crouchRamping) return InLanguage(kHintWords[2]);
    if (shown.inrunActive && shown.posZ <= Edge() + kLateMargin) return InLanguage(kHintWords[3]);
    if (shown.airborne) return InLanguage(kHintWords[4]);
    return nullptr;
}

bool GuidanceShown(const JumpScenePicture& picture) {
    return picture.hints && GuidanceHint(picture) != nullptr;
}

void DrawGuidance(const JumpScenePicture& picture) {
    if (!picture.hints) return;
    const char* hint = GuidanceHint(picture);
    if (InJumpScene(picture) && !picture.computerJumps && OnTheGroundAfterTheJump(picture.scene)) {
        DrawAfterTheJump(picture, hint);
    } else if (hint != nullptr) {
        PrintGuidance(kHintX, kHintY, FontText(hint));
    }
    if (InJumpScene(picture) && picture.scene.readyToStart) DrawBeforeTheStart(picture);
    DrawTakeoffFeedback(picture);
    DrawBodyAngle(picture.scene);
    DrawJumpCount(picture);
    DrawSessionResults(picture);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The intro: the logo fades in and out over a white background, then the main menu.
#include <GL/gl.h>
#include <GL/glu.h>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/settings/game_options.h"
#include "game/settings/letters.h"

float introFade = 0;
int introPhase = 1;
float introLogoZ = -1.0f;
int introClearGrey = 1400;

namespace {

// The fade is a float, its step and peak are doubles: each step is rounded back to a float,
// and the comparisons are made in double precision. The frame counts of the intro (and the
// frames in which the title music starts) depend on exactly that.
constexpr double kFadePeak = 1.4;
constexpr double kFadeStep = 0.0025;

void AdvanceFade() {
    const double step = kFadeStep * speedFactor;
    if (introFade <= kFadePeak && introPhase == 1) introFade = static_cast<float>(introFade + step);
    // In the frame that reaches the peak the fade rises and falls by the same step.
    if (introFade >= kFadePeak) {
        introPhase = 2;
        introFade = static_cast<float>(introFade - step);
    } else if (introPhase == 2) {
        introFade = static_cast<float>(introFade - step);
    }
}

// A quiet grey that reads on the white start and on the black end alike.
void DrawSkipLine() {
    const char* words = language == 1.0f   ? "kliknij, aby pominąć"
                        : language == 3.0f ? "klicken zum Überspringen"
                                           : "click to skip";
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    PrintText(10, 10, FontText(words).c_str(), 0);
}

}  // namespace

void DrawIntro() {
    introLogoZ = static_cast<float>(introLogoZ + 0.001 * speedFactor);
    introClearGrey = static_cast<int>(introClearGrey - 0.0012 * speedFactor);
    AdvanceFade();

    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const float grey = static_cast<float>(introClearGrey);
    glClearColor(grey, grey, grey, 1);
    gluLookAt(2, 0, 4, 2, 0, 0, 0, 1, 0);

    glColor4f(1, 1, 1, introFade);
    glTranslatef(0, 0, introLogoZ);
    glScalef(4, 2, 0);
    glTranslatef(0, -0.5f, 0);
    if (introFade >= 0) {
        glBindTexture(GL_TEXTURE_2D, texLogo);
        DrawUnitQuad();
    }
    if (gameOptions.hints) DrawSkipLine();
    if (introFade < 0) GameState = MainMenu;
}

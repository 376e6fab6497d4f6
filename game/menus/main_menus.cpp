// SPDX-License-Identifier: GPL-3.0-or-later
// The button menus (main, World Cup, online mode, training).
// Clicks on the buttons are handled with the other state changes in the shell; here the
// buttons only light up and come forward under the cursor.
#include <GL/gl.h>

#include <climits>
#include <span>
#include <vector>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/online/online.h"

namespace {

struct MenuButtonEntry {
    int slot;
    const GLuint* texture;  // read at draw time: the catalogue is loaded after start-up
    int top;                // hover range of mouseY, inclusive
    int bottom;
    int left = 680;  // hover range of mouseX, inclusive
    int right = INT_MAX;
};

constexpr MenuFrameLook kMainMenuLook = {GL_REPLACE, 0.5f, true, 2, 0.002};
constexpr MenuFrameLook kWorldCupMenuLook = {GL_MODULATE, 1, true, 1, 0.001};
constexpr MenuFrameLook kOnlineModeLook = {GL_MODULATE, 1, true, 3, 0.001};
constexpr MenuFrameLook kTrainingMenuLook = {GL_MODULATE, 1, true, 4, 0.001};

// The training button lights up only down to 420, though a click up to 425 still counts.
const MenuButtonEntry kMainMenuButtons[] = {
    {1, &texButtonPucharSwiata, 230, 285}, {2, &texButtonTrybOnline, 305, 355},
    {3, &texButtonTrening, 370, 420},      {4, &texButtonOpcje, 430, 475},
    {5, &texButtonWyjscie, 490, 550},
};

const MenuButtonEntry kWorldCupMenuButtons[] = {
    {1, &texButtonPucharSwiata, 230, 285}, {2, &texButtonSkocznie, 305, 355},
    {3, &texButtonZawodnicy, 370, 425},    {4, &texButtonOpcje, 430, 475},
    {5, &texButtonPowrot, 490, 550},
};

const MenuButtonEntry kOnlineModeButtons[] = {
    {1, &texButtonTrybOnlineDolacz, 230, 285},
    {2, &texButtonZawodnicy, 305, 355},
    {3, &texButtonPowrot, 370, 425},
};

// The training menu's Back lights up only strictly inside 680..980, though a click at 680
// still goes back.
const MenuButtonEntry kTrainingMenuButtons[] = {
    {1, &texButtonSkocznie, 230, 285},
    {2, &texButtonOpcje, 305, 355},
    {3, &texButtonPowrot, 370, 425, 681, 979},
};

bool Hovered(const MenuButtonEntry& button) {
    return mouseX >= button.left && mouseX <= button.right && mouseY >= button.top &&
           mouseY <= button.bottom;
}

// The lifts move before the frame is drawn, so that the background knows where the buttons
// will stand.
void DrawButtonMenu(const MenuFrameLook& look, std::span<const MenuButtonEntry> buttons) {
    std::vector<PlacedMenuQuad> quads;
    for (const MenuButtonEntry& button : buttons) {
        const float lift = StepButtonLift(button.slot, Hovered(button));
        quads.push_back(MenuButtonQuad(button.slot, *button.texture, lift));
    }
    DrawMenuFrame(look, quads);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (size_t i = 0; i < quads.size(); ++i) {
        SetMenuButtonColour(Hovered(buttons[i]));
        DrawPlacedMenuQuad(quads[i]);
    }
}

}  // namespace

void DrawMainMenu() {
    DrawButtonMenu(kMainMenuLook, kMainMenuButtons);
}

void DrawWorldCupMenu() {
    DrawButtonMenu(kWorldCupMenuLook, kWorldCupMenuButtons);
}

void DrawOnlineMode() {
    DrawButtonMenu(kOnlineModeLook, kOnlineModeButtons);
    DrawOnlineModeStatus();
}

void DrawTrainingMenu() {
    DrawButtonMenu(kTrainingMenuLook, kTrainingMenuButtons);
}

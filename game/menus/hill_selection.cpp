// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection: the one hill with its picture and map. Pointing at the hill's name
// shows the hill itself and Austria on the map; clicking it starts the training jump.
#include <GL/gl.h>

#include <string>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/scene/scene.h"

namespace {

const char* PointsUnit() {
    if (language == 1.0f || language == 3.0f) return " pkt";
    if (language == 2.0f) return " pts";
    return "";
}

// The record under the hill's name.
void DrawHillSelectionRecord() {
    if (!gameOptions.records) return;
    const HillRecord* record = FindRecord(records, kHillName, false, speedFactor);
    if (record == nullptr) return;
    const std::string distance = "Record " + std::to_string(record->bestDistance) + " m";
    const std::string points = "Best " + FloatText(record->bestPoints) + PointsUnit();
    PrintYellowText(300, 395, distance.c_str(), 1);
    PrintYellowText(300, 382, points.c_str(), 1);
}

constexpr MenuFrameLook kHillSelectionLook = {GL_MODULATE, 1, false, 5, 0.01};

// Where the hill's name is printed; the click that starts the jump uses the same area.
bool HillNameHovered() {
    return mouseX >= 480 && mouseX <= 585 && mouseY >= 100 && mouseY <= 120;
}

void DrawQuadAt(float x, float y, float z, float sx, float sy, bool textured) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glScalef(sx, sy, 1);
    if (textured) {
        DrawUnitQuad();
    } else {
        DrawPlainQuad();
    }
    glPopMatrix();
}

const char* HillLabel() {
    if (language == 1.0f) return "Skocznia:";
    if (language == 2.0f) return "Hill:";
    if (language == 3.0f) return "Schanze:";
    return nullptr;
}

}  // namespace

void DrawHillSelection() {
    const bool hovered = HillNameHovered();
    DrawMenuFrame(kHillSelectionLook);
    DrawMenuVeil();

    glColor3f(1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, hovered ? texHill1 : texLogo);
    DrawQuadAt(0.6f, 0.2f, 2, 0.8f, 0.5f, true);

    glBindTexture(GL_TEXTURE_2D, hovered ? texAustriaMap : texEuroMap);
    glColor4f(255, 255, 255, 0.7f);
    DrawQuadAt(0.6f, -0.7f, 2, 0.8f, 0.8f, true);

    // A light bar under the name while it can be clicked.
    if (hovered) {
        glColor4f(10, 10, 255, 0.5f);
        DrawQuadAt(1.85f, 0.75f, 2, 0.32f, 0.05f, false);
    }

    DrawMenuBackButton();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    if (const char* label = HillLabel()) PrintText(90, 410, label, 1);
    if (hovered) {
        glColor3f(255, 0, 0);
    } else {
        glColor3f(255, 255, 0);
    }
    PrintText(300, 410, "AUSTRIA K 190", 1);
    DrawHillSelectionRecord();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment editor: one row of swatches per item with its label, and the jumper turning
// beside them in the colours the equipment files hold (the clicks are in
// equipment_click.cpp).
#include <GL/gl.h>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/settings/letters.h"

float previewAngle = 0;

namespace {

constexpr int kBackgroundEntry = 5;
constexpr double kDriftStep = 0.01;

constexpr float kSwatchColumnX[6] = {1.15f, 1.25f, 1.35f, 1.45f, 1.55f, 1.65f};
constexpr float kRowSpacing = 0.09f;

// Rows 1..5 offer the six colours in code order; the skis row its four designs.
const GLuint* const kColourSwatches[6] = {&texRedC,   &texOrangeC, &texYellowC,
                                          &texGreenC, &texBlueC,   &texWhiteC};
const GLuint* const kSkiSwatches[4] = {&texAlanSled, &texAtomixSled, &texFishenSled,
                                       &texRosigmolSled};

// Title, then helmet, sleeves, gloves, trousers, boots, skis; per language 1, 2, 3.
constexpr int kLabelCount = 7;
const char* const kLabels[3][kLabelCount] = {
    {"Skoczek", "Kask:", "Rekawy:", "Rekawice:", "Spodnie:", "Buty:", "Narty:"},
    {"Jumper:", "Helmet:", "Sleeves:", "Gloves:", "Pants:", "Boots:", "Skis:"},
    {"Springer:", "Helm:", "Oberteil:", "Handschuhe:", "Hosen:", "Schue:", "Ski:"},
};
constexpr int kLabelY[kLabelCount] = {420, 390, 370, 350, 330, 310, 290};
constexpr int kSaveNoteX = 90;
constexpr int kSaveNoteY = 250;

void DrawSwatch(int column, GLuint texture) {
    glPushMatrix();
    glTranslatef(kSwatchColumnX[column], 0.665f, 2);
    glScalef(0.05f, 0.05f, 1);
    DrawMenuQuad(texture);
    glPopMatrix();
}

// Each row moves the matrix down for the next one and nothing moves it back: the preview
// drawn after the grid stands lower by the five row steps.
void DrawSwatchGrid() {
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) DrawSwatch(column, *kColourSwatches[column]);
        glTranslatef(0, -kRowSpacing, 0);
    }
    for (int column = 0; column < 4; ++column) DrawSwatch(column, *kSkiSwatches[column]);
}

void DrawLabels() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    const int set = language == 1.0f ? 0 : language == 2.0f ? 1 : language == 3.0f ? 2 : -1;
    if (set < 0) return;
    for (int i = 0; i < kLabelCount; ++i) PrintText(90, kLabelY[i], kLabels[set][i], 1);
}

// Under the grid while the files still hold an older choice than the one shown.
void DrawSaveFailure() {
    if (!equipmentUnsaved) return;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1, 0.3f, 0.3f);
    PrintText(kSaveNoteX, kSaveNoteY, FontText(SaveFailureText(equipmentSaveError)).c_str(), 1);
}

void DrawPreview() {
    previewAngle += speedFactor;
    // Printing the labels turns depth testing back on; without a language nothing would,
    // and the figure's far parts would show through its near ones.
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glScalef(0.015f, 0.015f, 0.015f);
    glTranslatef(200, 50, 30);
    glRotatef(previewAngle, 0, 1, 0);
    // The preview is placed as a figure of the scene is: the files read, the pose moved on.
    FigureView view;
    StepWaitingJumper(&view);
    DrawJumperFigure(view.pose, view.equipment);
    glPopMatrix();
}

}  // namespace

void DrawEquipmentEditor() {
    BeginMenuFrame(GL_MODULATE);
    DrawVeiledBackdrop(kBackgroundEntry, kDriftStep);
    glDisable(GL_DEPTH_TEST);
    DrawMenuBackButton();
    DrawSwatchGrid();
    DrawLabels();
    DrawSaveFailure();
    DrawPreview();
}

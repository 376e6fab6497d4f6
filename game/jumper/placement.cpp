// SPDX-License-Identifier: GPL-3.0-or-later
// The jump scene's jumper, placed as the step left it: the shadow (the figure itself
// flattened onto the snow), the figure lifted clear of the snow and tilted with the body
// and the landing, the waiting figure at the top of the in-run and the ghost beside it.
#include <GL/gl.h>

#include "game/jumper/jumper.h"

namespace {

constexpr float kGhostBeside = 0.9f;  // metres to the side, still on the 3 m in-run track
constexpr float kGhostAlpha = 0.5f;
constexpr float kFlightLift = 0.15f;  // as the jumper past the edge

void DrawShadow(const SimulatedJumperViews& views) {
    const JumpState& state = views.shadow.placement;
    const bool aloft = state.groundY < state.posY;
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(0.7f, 0.7f, 0.7f, 0.8f);
    if (aloft) {
        glTranslatef(views.x, views.groundHeight, views.z);
    } else {
        glTranslatef(views.x - 0.1f, views.groundHeight, views.z);
    }
    glRotatef(state.shadowPitch, 1, 0, 0);
    glRotatef(180, 0, 0, 1);
    glScalef(0.02f, aloft ? -0.002f : 0.0001f, 0.02f);
    if (views.shadow.shown) DrawJumperFigure(views.shadow.pose, views.shadow.equipment);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glPopMatrix();
}

// While a fall ramps on the ground the figure sinks into the snow.
void PlaceFigure(const JumpState& state, float x, float y, float z) {
    if (state.posY >= state.groundY && state.fallen && state.fallRamping) {
        glTranslatef(0, state.fallSink, 0);
    }
    glTranslatef(x, y + 0.2f + state.inrunRaise + state.flightRaise, z);
    glRotatef(state.bodyAngle, 1, 0, 0);
    glRotatef(state.landingBodyPitch, 1, 0, 0);
    glScalef(0.02f, 0.02f, 0.02f);
}

void PlaceAtTheTop(float side) {
    glTranslatef(side, currentHill.inrunY[0] + 0.2f, currentHill.inrunZ[1]);
    glScalef(0.02f, 0.02f, 0.02f);
}

}  // namespace

void DrawSimulatedJumper(const SimulatedJumperViews& views) {
    glPushMatrix();
    DrawShadow(views);
    glPushMatrix();
    PlaceFigure(views.figure.placement, views.x, views.y, views.z);
    DrawJumperFigure(views.figure.pose, views.figure.equipment);
    glPopMatrix();
    glPopMatrix();
}

void DrawWaitingJumper(const FigureView& view) {
    glPushMatrix();
    PlaceAtTheTop(0);
    DrawJumperFigure(view.pose, view.equipment);
    glPopMatrix();
}

// The jumper as a step places it, moved to the side.
void DrawGhostFigure(const JumpState& state, bool waiting, const int (&equipment)[6]) {
    glPushMatrix();
    if (waiting) {
        PlaceAtTheTop(kGhostBeside);
    } else {
        const bool pastEdge = state.posZ > currentHill.inrunZ[11];
        const float x = pastEdge ? 0 : state.posX;
        const float y = pastEdge ? state.posY + kFlightLift : state.posY;
        PlaceFigure(state, x + kGhostBeside, y, state.posZ);
    }
    DrawSeeThroughFigure(state, equipment, kGhostAlpha);
    glPopMatrix();
}

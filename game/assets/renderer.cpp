// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenGL state every screen starts from, set once the context is current.
#include <GL/gl.h>
#include <GL/glu.h>

#include <initializer_list>

#include "game/assets/assets.h"

int menuBackgroundPick[17] = {};
GLUquadric* sphereQuadric = nullptr;
GLUquadric* cylinderQuadric = nullptr;

namespace {

void SetUpLighting() {
    glEnable(GL_LIGHTING);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat spotDirection[] = {0, 0, -1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 1);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
    // The spot cone stays at 180 degrees (no cone), and the light keeps OpenGL's default
    // position: a directional light from the viewer's side.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void SetUpMaterial() {
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat specular[] = {0.01f, 0.01f, 0.01f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 10);
}

GLUquadric* MakeQuadric() {
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
    return quadric;
}

}  // namespace

void ApplyDetailLevel() {
    const bool nicest = detailLevel == 2.0f || detailLevel == 3.0f;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, nicest ? GL_NICEST : GL_DONT_CARE);
    for (GLenum smoothing : {GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_POINT_SMOOTH}) {
        if (detailLevel == 3.0f) {
            glEnable(smoothing);
        } else {
            glDisable(smoothing);
        }
    }
}

bool InitRenderer() {
    ReadSettings();
    gameOptions = ReadGameOptions();
    glClearColor(0, 0, 0.5f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    ApplyDetailLevel();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glAlphaFunc(GL_GREATER, 1.0f);
    SetUpLighting();
    BuildFont();
    SetUpMaterial();
    glEnable(GL_TEXTURE_2D);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    LoadAllTextures();
    // A window made again makes its quadrics again; GLU's quadrics are plain memory, so the
    // old ones are freed whatever became of the context they were used in.
    if (sphereQuadric != nullptr) gluDeleteQuadric(sphereQuadric);
    if (cylinderQuadric != nullptr) gluDeleteQuadric(cylinderQuadric);
    sphereQuadric = MakeQuadric();
    cylinderQuadric = MakeQuadric();
    return true;
}

// Settings read at start and the OpenGL state every screen starts from.
#include <GL/gl.h>
#include <GL/glu.h>

#include <initializer_list>

#include "game/assets/assets.h"
#include "game/assets/atomic_file.h"
#include "game/assets/game_options.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"

float speedFactor = 1.0f;
float language = 0;
float detailLevel = 0;
int menuBackgroundPick[17] = {};
GLUquadric* sphereQuadric = nullptr;
GLUquadric* cylinderQuadric = nullptr;

const char* InLanguage(const Words& words) {
    if (language == 1.0f) return words.polish;
    if (language == 3.0f) return words.german;
    return words.english;
}

const char* SaveFailureText(int error) {
    static constexpr Words kDiskFull = {"Nie zapisano: dysk jest pełny",
                                        "Not saved: the disk is full",
                                        "Nicht gespeichert: der Datenträger ist voll"};
    static constexpr Words kFolderNotWritable = {
        "Nie zapisano: w folderze nie można zapisywać", "Not saved: the folder cannot be written",
        "Nicht gespeichert: der Ordner ist nicht beschreibbar"};
    return InLanguage(SaveFailureOf(error) == SaveFailure::DiskFull ? kDiskFull
                                                                    : kFolderNotWritable);
}

namespace {

// A setting holds 1, 2 or 3; anything else leaves the variable as it was.
void ApplySetting(const char* file, float& variable, float one, float two, float three) {
    switch (ReadLeadingIntFile(file, 3)) {
        case 1:
            variable = one;
            break;
        case 2:
            variable = two;
            break;
        case 3:
            variable = three;
            break;
        default:
            break;
    }
}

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

void ReadSettings() {
    ApplySetting(kSpeedFile, speedFactor, 0.1f, 0.5f, 1.0f);
    ApplySetting(kLanguageFile, language, 1.0f, 2.0f, 3.0f);
    ApplySetting(kDetailFile, detailLevel, 1.0f, 2.0f, 3.0f);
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
    SeedGameRandomFromClock();
    for (int& pick : menuBackgroundPick) pick = GameRandom() * 17 / 32768;
    InitWind();
    ChooseOverlayFlags();
    BuildTerrainGrid();
    sphereQuadric = MakeQuadric();
    cylinderQuadric = MakeQuadric();
    return true;
}

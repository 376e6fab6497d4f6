// SPDX-License-Identifier: GPL-3.0-or-later
// The articulated jumper: GLU spheres and cylinders and two shaded boxes for the skis, each
// part a fixed chain of matrix operations driven by the pose values of the jump state.
//
// Model units: the helmet's centre stands 35 above the origin, the hip joints 5 above it.
// Callers scale the figure (0.02 in the jump scene, 0.015 in the equipment editor).
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "game/assets/assets.h"
#include "game/jumper/jumper.h"
#include "game/scene/scene.h"

bool figureUnseen = false;

namespace {

// The pose and the equipment of the figure being drawn, for the length of one draw.
const JumpState* shownPose = nullptr;
const int* shownEquipment = nullptr;

// Set while the ghost is drawn: the parts modulate their textures with a see-through
// material instead of replacing the colour, so the alpha reaches the blending.
bool seeThrough = false;

// --- Textures ------------------------------------------------------------------------------

// Colour codes 1..6: red, orange, yellow, green, blue, white. The lookups return a pointer
// so that a code outside the range can bind nothing: the part then shows whatever texture
// is bound already.
const GLuint* SuitTexture(int code) {
    const GLuint* const textures[6] = {&texRedC,   &texOrangeC, &texYellowC,
                                       &texGreenC, &texBlueC,   &texWhiteC};
    return code >= 1 && code <= 6 ? textures[code - 1] : nullptr;
}

const GLuint* HelmetTexture(int code) {
    const GLuint* const textures[6] = {&texKaskRed,   &texKaskOrange, &texKaskYellow,
                                       &texKaskGreen, &texKaskBlue,   &texKaskWhite};
    return code >= 1 && code <= 6 ? textures[code - 1] : nullptr;
}

const GLuint* SkiTexture(int code) {
    const GLuint* const textures[4] = {&texAlanSled, &texAtomixSled, &texFishenSled,
                                       &texRosigmolSled};
    return code >= 1 && code <= 4 ? textures[code - 1] : nullptr;
}

void BindIfAny(const GLuint* texture) {
    if (texture != nullptr) glBindTexture(GL_TEXTURE_2D, *texture);
}

// --- Render state of a part ------------------------------------------------------------------

enum class TextureMode { Replace, KeepCurrent };
enum class Shine { None, SphereMapped };

// Opens a part: its own matrix, blending and the alpha test (black texels cut out), the
// texture replacing the lit colour, and for the suit the colour texture mapped like a
// reflection. Low detail leaves the suit with the quadrics' own texture coordinates.
void BeginPart(TextureMode mode, Shine shine) {
    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    if (mode == TextureMode::Replace && !seeThrough) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    if (shine == Shine::SphereMapped && detailLevel != 1.0f) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
}

void EndBlendAndAlphaTest() {
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

void EndTextureGeneration() {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

// Closes a part; generation is switched off for the suit whatever the detail level.
void EndPart(Shine shine) {
    EndBlendAndAlphaTest();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (shine == Shine::SphereMapped) EndTextureGeneration();
    glPopMatrix();
}

// --- Shapes ---------------------------------------------------------------------------------

// The figure uses sixteen sizes of sphere and cylinder, each built once as indexed triangles
// (the same triangles GLU's strips give the rasteriser, about half the vertices shaded).
struct FigureShape {
    bool sphere;
    double baseRadius, topRadius, height;
    ShapeMesh mesh;
};

constexpr int kMaxShapes = 32;
constexpr int kSlices = 20;
constexpr int kSphereStacks = 20;
constexpr int kCylinderStacks = 2;

FigureShape figureShapes[kMaxShapes];
int figureShapeCount = 0;

const ShapeMesh* FindOrBuildMesh(bool sphere, double baseRadius, double topRadius, double height) {
    for (int i = 0; i < figureShapeCount; ++i) {
        const FigureShape& known = figureShapes[i];
        if (known.sphere == sphere && known.baseRadius == baseRadius &&
            known.topRadius == topRadius && known.height == height) {
            return &known.mesh;
        }
    }
    if (figureShapeCount == kMaxShapes) return nullptr;
    FigureShape& shape = figureShapes[figureShapeCount++];
    shape = {sphere, baseRadius, topRadius, height,
             sphere ? GluSphereMesh(baseRadius, kSlices, kSphereStacks)
                    : GluCylinderMesh(baseRadius, topRadius, height, kSlices, kCylinderStacks)};
    return &shape.mesh;
}

void EmitShape(bool sphere, double baseRadius, double topRadius, double height) {
    if (sphere) {
        gluSphere(sphereQuadric, baseRadius, kSlices, kSphereStacks);
    } else {
        gluCylinder(cylinderQuadric, baseRadius, topRadius, height, kSlices, kCylinderStacks);
    }
}

// A shape whose lit colour cannot show is sent unlit (the software renderer's vertex stage
// is much faster so). Lighting switched off for it stays off over the shapes after it that
// hide it too, and is switched back on before a shape or a face that shows it, and at the
// end of the figure: every draw sees the lighting it saw when each shape switched it on and
// off around itself, with a few state changes in place of two a shape.
bool lightingHeldOff = false;

void HoldLightingOff() {
    if (lightingHeldOff) return;
    glDisable(GL_LIGHTING);
    lightingHeldOff = true;
}

void RestoreLighting() {
    if (!lightingHeldOff) return;
    glEnable(GL_LIGHTING);
    lightingHeldOff = false;
}

// Whether the lighting the figure has on (held off or not) can change no pixel of the next
// shape.
bool LitColourHidden() {
    if (!lightingHeldOff) return LightingUnseen();
    if (!glIsEnabled(GL_TEXTURE_2D)) return false;
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode == GL_REPLACE && BoundTextureComplete();
}

void DrawShape(bool sphere, double baseRadius, double topRadius, double height) {
    if (plainSceneDrawing) {
        EmitShape(sphere, baseRadius, topRadius, height);
        return;
    }
    if (figureUnseen) return;
    const ShapeMesh* mesh = FindOrBuildMesh(sphere, baseRadius, topRadius, height);
    if (mesh == nullptr) {
        EmitShape(sphere, baseRadius, topRadius, height);
        return;
    }
    if (LitColourHidden()) {
        HoldLightingOff();
    } else {
        RestoreLighting();
    }
    SendShapeMesh(*mesh);
}

void Sphere(double radius) {
    DrawShape(true, radius, radius, 0);
}

// Base radius at z = 0, top radius at z = height; open ends.
void Cylinder(double baseRadius, double topRadius, double height) {
    DrawShape(false, baseRadius, topRadius, height);
}

void RotateX(float angle) {
    glRotatef(angle, 1, 0, 0);
}
void RotateY(float angle) {
    glRotatef(angle, 0, 1, 0);
}
void RotateZ(float angle) {
    glRotatef(angle, 0, 0, 1);
}

// --- Upper body -------------------------------------------------------------------------------

// The upper body bends forward with the crouch and back up with the take-off and landings.
void ApplyUpperBodyGroup() {
    const JumpState& j = *shownPose;
    RotateX(j.crouchPose);
    RotateX(-j.takeoffPose / 10);
    RotateX(-j.landingPose);
    RotateX(-j.telemarkPose / 2);
    RotateX(-1.5f * j.fallPose);
    glTranslatef(0, -j.crouchPose / 18, -j.crouchPose / 15);
    glTranslatef(0, j.landingPose / 20, 0);
    glTranslatef(0, j.telemarkPose / 20, j.telemarkPose / 40);
    glTranslatef(0, j.fallPose / 20, j.telemarkPose / 40);
}

// The head lifts to look ahead while the body bends.
void ApplyHeadTransform() {
    const JumpState& j = *shownPose;
    glTranslatef(0, j.crouchPose / 12, j.crouchPose / 3.9f);
    RotateX(-j.crouchPose / 2);
    glTranslatef(0, j.landingPose / 16, -j.landingPose / 3.7f);
    RotateX(j.landingPose / 2);
    glTranslatef(0, j.telemarkPose / 32, -j.telemarkPose / 7.4f);
    RotateX(j.telemarkPose / 4);
}

void DrawHelmet() {
    BeginPart(TextureMode::Replace, Shine::None);
    BindIfAny(HelmetTexture(shownEquipment[0]));
    ApplyHeadTransform();
    glTranslatef(0, 35, 0);
    glScalef(0.75f, 1, 0.8f);
    RotateX(-90);
    Sphere(5);
    EndPart(Shine::None);
}

void DrawFace() {
    BeginPart(TextureMode::Replace, Shine::None);
    glBindTexture(GL_TEXTURE_2D, texWit2);
    ApplyHeadTransform();
    glTranslatef(0, 34, 0.5f);
    glScalef(0.55f, 1, 0.7f);
    RotateX(-90);
    Sphere(5);
    EndPart(Shine::None);
}

void DrawGoggles() {
    BeginPart(TextureMode::Replace, Shine::None);
    glBindTexture(GL_TEXTURE_2D, texGogle);
    ApplyHeadTransform();
    glTranslatef(0, 34.6f, 1);
    glScalef(1, 1.2f, 1);
    RotateX(-90);
    Cylinder(3, 2.8, 2);
    EndPart(Shine::None);
}

void DrawNeck() {
    BeginPart(TextureMode::Replace, Shine::None);
    glBindTexture(GL_TEXTURE_2D, texNeck);
    glTranslatef(0, 24.8f, 0);
    glScalef(1, 10, 1.2f);
    RotateX(-90);
    Cylinder(2.3, 2.3, 0.8);
    EndPart(Shine::None);
}

// The collar alone keeps the mode the neck left behind (modulate), so it takes the light.
void DrawCollar() {
    BeginPart(TextureMode::KeepCurrent, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[1]));
    glTranslatef(0, 28.5f, 0);
    glScalef(1, 1, 1.2f);
    RotateX(-90);
    Cylinder(2.35, 2.35, 2);
    EndPart(Shine::SphereMapped);
}

void DrawChest() {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    glBindTexture(GL_TEXTURE_2D, texOrangeC);
    glTranslatef(0, 24.5f, 0);
    glScalef(1.8f, 0.9f, 1.1f);
    Sphere(5);
    EndPart(Shine::SphereMapped);
}

void DrawBelly() {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    glBindTexture(GL_TEXTURE_2D, texOrangeCS);
    glTranslatef(0, 13.9f, 0);
    glScalef(1.5f, 1, 1);
    RotateX(-90);
    Cylinder(4, 5, 9);
    EndPart(Shine::SphereMapped);
}

void DrawHips() {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[3]));
    glTranslatef(0, 10.9f, 0);
    glScalef(1.5f, 1, 1);
    RotateX(-90);
    Cylinder(4, 4, 3);
    EndPart(Shine::SphereMapped);
}

void DrawPelvis() {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[3]));
    glTranslatef(0, 9.8f, 0);
    glScalef(1.5f, 2, 1);
    Sphere(4);
    EndPart(Shine::SphereMapped);
}

void DrawShoulder(float x) {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[1]));
    glTranslatef(x, 24, 0);
    Sphere(3);
    EndPart(Shine::SphereMapped);
}

// --- Arms ----------------------------------------------------------------------------------

// side -1 is the left arm, +1 the right; the right arm mirrors the left in x and in the
// rotations about Y and Z.
void ApplyArmSwing(float side) {
    const JumpState& j = *shownPose;
    glTranslatef(-side * j.crouchPose / 8, j.crouchPose / 12, -j.crouchPose / 15);
    glTranslatef(side * j.takeoffPose / 8, -j.takeoffPose / 12, j.takeoffPose / 15);
    glTranslatef(side * 1.2f * j.armSwing, -j.armSwing / 3, -j.armSwing / 8);
    glTranslatef(side * 1.2f * j.telemarkArms, -j.telemarkArms / 8, -j.telemarkArms / 8);
    RotateX(j.crouchPose / 5);
    RotateZ(-side * j.crouchPose / 3);
    RotateX(-j.takeoffPose / 5);
    RotateZ(side * j.takeoffPose / 3);
    RotateZ(side * 3 * j.armSwing);
    RotateZ(side * 3 * j.telemarkArms);
}

// Sphere mapping switched on here stays on into the forearm.
void DrawUpperArm(float side) {
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[1]));
    glTranslatef(side * 8, 24, 0);
    RotateX(90);
    RotateY(side * 30);
    Cylinder(2.1, 1.5, 10);
    Sphere(1.5);
    EndBlendAndAlphaTest();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPopMatrix();
}

void DrawForearmAndHand(float side) {
    BeginPart(TextureMode::Replace, Shine::None);
    BindIfAny(SuitTexture(shownEquipment[1]));
    glTranslatef(side * 13, 15.5f, 0);
    RotateX(90);
    RotateY(side * shownPose->takeoffPose / 2);
    Cylinder(1.5, 1.2, 9);
    Sphere(1.5);
    RotateX(-90);
    glTranslatef(0, -10, 0);
    BindIfAny(SuitTexture(shownEquipment[2]));
    glScalef(1, 2, 0.7f);
    Sphere(1.5);
    glTranslatef(-side * 1.5f, -0.5f, 0);
    RotateZ(-side * 36);
    glScalef(0.3f, 0.6f, 0.7f);
    Sphere(1.5);
    EndPart(Shine::SphereMapped);
}

void DrawArm(float side) {
    glPushMatrix();
    ApplyArmSwing(side);
    DrawUpperArm(side);
    DrawForearmAndHand(side);
    glPopMatrix();
}

void DrawUpperBody() {
    glPushMatrix();
    ApplyUpperBodyGroup();
    DrawHelmet();
    DrawFace();
    DrawGoggles();
    DrawNeck();
    DrawCollar();
    DrawChest();
    DrawBelly();
    DrawHips();
    DrawPelvis();
    DrawShoulder(-7);
    DrawArm(-1);
    DrawShoulder(7);
    DrawArm(1);
    glPopMatrix();
}

// --- Legs ----------------------------------------------------------------------------------

float BootPitch() {
    const float b = shownPose->bodyAngle;
    return b > 0 ? -b / 2.5f : -3 * b;
}

// The knees give more the further the body leans forward on touching down.
float LandingKnee() {
    const float b = shownPose->bodyAngle;
    const float bend = shownPose->landingPose;
    if (b < -5) return -0.6f * bend;
    if (b < 0) return -0.1f * bend;
    if (b < 10) return -0.2f * bend;
    return -0.4f * bend;
}

float FallTilt() {
    const float b = shownPose->bodyAngle;
    const float fall = shownPose->fallPose;
    if (b < 0) return -(fall / 3) * 0.85f;
    if (b < 10) return -fall / 4;
    return -(fall / 4) * 5.8f;
}

void ApplyLegGroup() {
    const JumpState& j = *shownPose;
    glTranslatef(0, j.takeoffPose / 6, -j.takeoffPose / 10);
    RotateX(2.6f * j.takeoffPose);
    RotateX(-j.landingPose);
    glTranslatef(0, -j.landingPose / 12, j.landingPose / 12);
    RotateX(-2 * j.fallPose);
    glTranslatef(0, -j.fallPose / 6, j.fallPose / 48);
}

// The ski under the boot, in the ski texture and lit, without the suit's shine.
void DrawSki() {
    RestoreLighting();
    EndTextureGeneration();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    BindIfAny(SkiTexture(shownEquipment[5]));
    DrawShadedBox(0, 0, 0, 1, 1);
    EndBlendAndAlphaTest();
}

// Hip joint, thigh and knee of either leg; they differ only in the signs and the thigh.
void DrawHipToShin(float side, float thighRadius) {
    const JumpState& j = *shownPose;
    glTranslatef(side * 3, 5, 0);
    RotateX(-80);
    Sphere(3.5);

    glTranslatef(0, -0.3f, 0);
    RotateX(90);
    RotateY(side * 10);
    RotateY(side * j.takeoffPose / 10);
    RotateY(-side * j.telemarkPose / 18);
    Cylinder(thighRadius, 2.6, 15);

    RotateX(-90);
    glTranslatef(0, -15, 0);
    Sphere(2.6);
}

void ApplyShin(float side, float telemarkShin) {
    const JumpState& j = *shownPose;
    glTranslatef(0, -1, 0);
    RotateX(90);
    RotateY(-side * 10);
    RotateX(j.crouchPose / 5 + 100);
    RotateX(-2.5f * j.takeoffPose);
    RotateY(side * j.takeoffPose / 8);
    RotateX(j.landingPose);
    RotateX(telemarkShin);
    Cylinder(2.5, 1.8, 18);
}

void ApplyAnkle() {
    const JumpState& j = *shownPose;
    RotateX(-90);
    RotateX(-0.8f * j.takeoffPose);
    glTranslatef(0, j.takeoffPose / 10 - 19, 3 - j.takeoffPose / 4);
    glTranslatef(0, -j.landingPose / 30, -j.landingPose / 30);
}

void DrawBoot() {
    glScalef(0.6f, 0.4f, 1.3f);
    BindIfAny(SuitTexture(shownEquipment[4]));
    Sphere(4);
}

// The leg's chain: trousers to the knee, the shin, the boot, then the ski under it.
void DrawLeftLeg() {
    const JumpState& j = *shownPose;
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[3]));
    DrawHipToShin(-1, 3.3);
    ApplyShin(-1, j.telemarkPose);

    ApplyAnkle();
    RotateX(j.inrunLean + 28 + j.landingPose);
    RotateX(j.telemarkPose / 2.8f);
    RotateX(BootPitch());
    DrawBoot();

    glScalef(1.4f, 1.6f, 0.7f);
    glTranslatef(-3, -3, 5);
    RotateX(-j.crouchPose / 4);
    RotateY(-j.takeoffPose / 3);
    RotateY(0.4f * j.landingPose);
    RotateX(j.telemarkPose / 6);
    RotateX(LandingKnee());
    RotateX(j.landSlope);
    RotateY(j.telemarkPose / 4.6f);
    RotateX(FallTilt());
    glScalef(6, 1, 110);
    // The skis look longer once a landing is chosen.
    if (j.twoFootLanding) glScalef(1, 1, 1.2f);
    if (j.telemarkLanding) glScalef(1, 1, 1.1f);
    DrawSki();
    glPopMatrix();
}

// The right leg differs in the thigh, a stronger telemark bend of the shin, the boot pitch
// applied first, the foot stepping the other way and no telemark pitch of the ski.
void DrawRightLeg() {
    const JumpState& j = *shownPose;
    BeginPart(TextureMode::Replace, Shine::SphereMapped);
    BindIfAny(SuitTexture(shownEquipment[3]));
    DrawHipToShin(1, 3.4);
    ApplyShin(1, 1.1f * j.telemarkPose);

    ApplyAnkle();
    RotateX(BootPitch());
    RotateX(j.inrunLean + 28 + j.landingPose);
    RotateX(-j.telemarkPose / 4);
    DrawBoot();

    glScalef(1.4f, 1.6f, 0.7f);
    glTranslatef(-3, -3, 5);
    RotateX(-j.crouchPose / 4);
    RotateY(j.takeoffPose / 3);
    RotateY(-0.4f * j.landingPose);
    RotateX(LandingKnee());
    RotateX(j.landSlope);
    RotateY(-j.telemarkPose / 5.2f);
    RotateX(FallTilt());
    glScalef(6, 1, 110);
    if (j.twoFootLanding || j.telemarkLanding) glScalef(1, 1, 1.2f);
    DrawSki();
    glPopMatrix();
}

// The legs swing forward with the take-off and fold under the body in a fall; in a telemark
// the left leg steps forward and the right one back.
void DrawLegs() {
    const JumpState& j = *shownPose;
    glPushMatrix();
    ApplyLegGroup();

    glPushMatrix();
    glTranslatef(0, j.telemarkPose / 15, j.telemarkPose / 50);
    RotateX(-1.1f * j.telemarkPose);
    DrawLeftLeg();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0, j.telemarkPose / 30, j.telemarkPose / 100);
    RotateX(-j.telemarkPose / 2);
    DrawRightLeg();
    glPopMatrix();

    glPopMatrix();
}

void DrawFigure() {
    glPushMatrix();
    DrawUpperBody();
    DrawLegs();
    glPopMatrix();
}

// Reads only what it is given: the pose and the equipment go into the parts' matrices and
// textures as they are drawn.
void DrawFigureAs(const JumpState& pose, const int (&equipment)[6]) {
    shownPose = &pose;
    shownEquipment = equipment;
    DrawFigure();
    RestoreLighting();
    shownPose = nullptr;
    shownEquipment = nullptr;
}

}  // namespace

void DrawJumperFigure(const JumpState& pose, const int (&equipment)[6]) {
    DrawFigureAs(pose, equipment);
}

// Colour material would let every glColor of the parts (the skis' faces among them) set the
// alpha back to 1, so the ghost's material is fixed for the whole figure.
void DrawSeeThroughFigure(const JumpState& pose, const int (&equipment)[6], float alpha) {
    const GLfloat material[4] = {1, 1, 1, alpha};
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT |
                 GL_CURRENT_BIT);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, material);
    seeThrough = true;
    DrawFigureAs(pose, equipment);
    seeThrough = false;
    glPopAttrib();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Spectators A..G, four pictures each: one cheering movement in four steps, played forwards
// and back. Each is drawn for a card 1 wide and 2 high that shows 0.9 of the picture's width,
// on black (see-through), in bold cartoon shapes with dark outlines so they read from afar.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

constexpr float kPi = 3.14159265f;
// All figure coordinates below are in these pixels, with y growing downwards and x = 64 as the
// middle line the body is drawn around.
constexpr int kCardW = 128, kCardH = 256;  // square pixels of the card, 1 x 2 units
const Colour kInk = Hex(0x161A24);
// Added to the radius on each side, so an outlined stroke is 4.4 pixels wider in ink than in
// colour.
constexpr float kOutline = 2.2f;

enum class Hat { Beanie, Cap, Headband };
enum class Move { ArmsUp, FlagWave, ScarfOverhead, StarJump, Cowbell, Clap, ScarfTwirl };

// The tables fill this by position, and the eight colours share one type: reordering them would
// compile and silently recolour the figures. name is indexed by step, scarfB is the stripe over
// scarfA, and hat colours the mittens too.
struct Kind {
    const char* name[4];
    Colour jacket, trim, trousers, hat, hatTrim, scarfA, scarfB, skin;
    Hat hatStyle;
    Move move;
};

const Kind kKinds[7] = {
    {{"A1b", "A2b", "A3b", "A4b"},
     Hex(0xD7262E),
     Hex(0xFFFFFF),
     Hex(0x27344A),
     Hex(0xF4F6F8),
     Hex(0xD7262E),
     Hex(0xFFFFFF),
     Hex(0xD7262E),
     Hex(0xF1C6A8),
     Hat::Beanie,
     Move::ArmsUp},
    {{"B1", "B2", "B3", "B4"},
     Hex(0x1D62C8),
     Hex(0x9FD0FF),
     Hex(0x1E2430),
     Hex(0xFFCC1A),
     Hex(0x1D62C8),
     Hex(0xFFCC1A),
     Hex(0x1D62C8),
     Hex(0xE8B48F),
     Hat::Beanie,
     Move::FlagWave},
    {{"C1", "C2", "C3", "C4"},
     Hex(0x23A04C),
     Hex(0xE9F7EE),
     Hex(0x3A3026),
     Hex(0xFF7A12),
     Hex(0xFFFFFF),
     Hex(0xFF7A12),
     Hex(0xFFFFFF),
     Hex(0xF3CFB3),
     Hat::Headband,
     Move::ScarfOverhead},
    {{"D1", "D2", "D3", "D4"},
     Hex(0xFFC61A),
     Hex(0x2B2F38),
     Hex(0x1B3E78),
     Hex(0x1B3E78),
     Hex(0xFFFFFF),
     Hex(0x1B3E78),
     Hex(0xFFC61A),
     Hex(0xC98F6B),
     Hat::Cap,
     Move::StarJump},
    {{"E1", "E2", "E3", "E4"},
     Hex(0xF2F4F7),
     Hex(0xD7262E),
     Hex(0x2C2F36),
     Hex(0xD7262E),
     Hex(0xFFFFFF),
     Hex(0xD7262E),
     Hex(0xFFFFFF),
     Hex(0xF0C09E),
     Hat::Beanie,
     Move::Cowbell},
    {{"F1", "F2", "F3", "F4"},
     Hex(0x7B3FC4),
     Hex(0xE3D2FA),
     Hex(0x25222E),
     Hex(0x2FC48D),
     Hex(0xFFFFFF),
     Hex(0x2FC48D),
     Hex(0x7B3FC4),
     Hex(0xE2AC86),
     Hat::Beanie,
     Move::Clap},
    {{"G1", "G2", "G3", "G4"},
     Hex(0xFF7A12),
     Hex(0x2B2F38),
     Hex(0x2E3B55),
     Hex(0x23252C),
     Hex(0xFF7A12),
     Hex(0xE5383B),
     Hex(0xF4F6F8),
     Hex(0xF5D2B8),
     Hat::Cap,
     Move::ScarfTwirl},
};

// Drawing with an outline: the part in ink, a little larger, then its colour.
void Capsule(Canvas& c, Vec2 a, Vec2 b, float r, Colour fill) {
    // The radius is doubled into a stroke width: r = 8.5 gives 21.4 of ink under 17 of colour. The
    // ink has to go first, or it would cover the fill.
    DrawLine(c, a, b, 2 * (r + kOutline), kInk);
    DrawLine(c, a, b, 2 * r, fill);
}

void Blob(Canvas& c, Vec2 centre, float rx, float ry, Colour fill) {
    FillEllipse(c, centre, rx + kOutline, ry + kOutline, kInk);
    FillEllipse(c, centre, rx, ry, fill);
}

void Shape(Canvas& c, const std::vector<Vec2>& points, Colour fill) {
    // Taking kOutline off the distance moves the edge outwards by 2.2 pixels all round, which a
    // plain scaling of the points would not do evenly.
    FillShape(
        c, PolygonBounds(points), [&](Vec2 p) { return PolygonDistance(p, points) - kOutline; },
        [&](float, float) { return kInk; });
    FillPolygon(c, points, fill);
}

// A negative length points the opposite way, which DrawFlag uses to go up from the hand at angle
// 0.
Vec2 Polar(Vec2 from, float length, float angle) {
    // angle 0 points down, positive turns towards +x
    return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

// A shoulder of 0 hangs and one of kPi points straight up. A negative elbow folds the forearm back
// towards the body: {0.3, -0.9} puts the upper arm at 0.3 outwards and the forearm at 0.6 inwards.
struct Arm {
    float shoulder, elbow;  // angles from hanging straight down; the elbow adds to the upper arm
};

struct Pose {
    float lift = 0;   // the whole body raised (a jump), pixels
    Arm left, right;  // left is the figure's right, on the picture's left
    float lean = 0;   // head tilt, radians
};

constexpr float kUpperArm = 26, kForearm = 23;

// side is -1 for the arm on the picture's left and 1 for the other, so one Arm serves both as a
// mirror image. The sums must stay the same as in DrawArm, or props would leave the mittens.
// Example: shoulder (90, 134) with {0.25, 0.45} and side 1 puts the elbow near (96.4, 159.2) and
// the hand near (111.2, 176.8).
Vec2 Hand(Vec2 shoulder, Arm arm, float side) {
    const Vec2 elbow = Polar(shoulder, kUpperArm, side * arm.shoulder);
    return Polar(elbow, kForearm, side * (arm.shoulder + arm.elbow));
}

void DrawArm(Canvas& c, Vec2 shoulder, Arm arm, float side, const Kind& k) {
    const Vec2 elbow = Polar(shoulder, kUpperArm, side * arm.shoulder);
    const Vec2 hand = Polar(elbow, kForearm, side * (arm.shoulder + arm.elbow));
    Capsule(c, shoulder, elbow, 8.5f, k.jacket);
    Capsule(c, elbow, hand, 7.5f, k.jacket);
    // The cuff covers the last fifth of the forearm, 4.6 of 23 pixels, and is slightly wider than
    // the sleeve so that it hides it.
    Capsule(c, {Lerp(elbow.x, hand.x, 0.8f), Lerp(elbow.y, hand.y, 0.8f)}, hand, 7.8f, k.trim);
    Blob(c, hand, 8, 8, k.hat);  // mittens match the hat
}

// lean only slides the face sideways; the skull and hat stay upright round centre. With the leans
// used here, -0.15 to 0.15, the shift is at most about 0.6 pixels.
void DrawHead(Canvas& c, Vec2 centre, const Kind& k, float lean, bool shout) {
    Blob(c, centre, 17, 19, k.skin);
    // Face: eyes, rosy cheeks, an open cheering mouth.
    const float dx = std::sin(lean) * 4;
    FillCircle(c, {centre.x - 6 + dx, centre.y - 1}, 2.4f, kInk);
    FillCircle(c, {centre.x + 6 + dx, centre.y - 1}, 2.4f, kInk);
    FillCircle(c, {centre.x - 10 + dx, centre.y + 6}, 3.5f, Hex(0xF08A80), 0.6f);
    FillCircle(c, {centre.x + 10 + dx, centre.y + 6}, 3.5f, Hex(0xF08A80), 0.6f);
    if (shout) {
        FillEllipse(c, {centre.x + dx, centre.y + 9}, 5, 5.5f, Hex(0x7A1E24));
        // The lighter part ends at 13.5 below the centre, inside the dark mouth that reaches 14.5.
        FillEllipse(c, {centre.x + dx, centre.y + 11.5f}, 3, 2, Hex(0xE0606A));
    } else {
        DrawPolyline(c,
                     {{centre.x - 5 + dx, centre.y + 8},
                      {centre.x + dx, centre.y + 11},
                      {centre.x + 5 + dx, centre.y + 8}},
                     2, kInk);
    }
    // The hat comes after the face so that it covers the top of the skull.
    switch (k.hatStyle) {
        case Hat::Beanie: {
            std::vector<Vec2> dome;
            for (int i = 0; i <= 16; ++i) {
                // From kPi to 2 kPi the sine is negative, which is upwards here, so the 17 points
                // arch from the left over the top to the right. The polygon closes along the flat
                // base at centre.y - 6.
                const float a = kPi + i * kPi / 16;
                dome.push_back({centre.x + 19 * std::cos(a), centre.y - 6 + 20 * std::sin(a)});
            }
            Shape(c, dome, k.hat);
            // This band spans that flat base and hides it.
            Shape(c,
                  {{centre.x - 20, centre.y - 12},
                   {centre.x + 20, centre.y - 12},
                   {centre.x + 20, centre.y - 3},
                   {centre.x - 20, centre.y - 3}},
                  k.hatTrim);
            // The bobble is centred 2 pixels above the dome's top and overlaps it, so no gap
            // shows.
            Blob(c, {centre.x, centre.y - 28}, 7, 7, k.hatTrim);
            break;
        }
        case Hat::Cap:
            Shape(c,
                  {{centre.x - 18, centre.y - 8},
                   {centre.x - 14, centre.y - 20},
                   {centre.x, centre.y - 25},
                   {centre.x + 14, centre.y - 20},
                   {centre.x + 18, centre.y - 8}},
                  k.hat);
            // The peak reaches 25 pixels to one side only, so the cap points to the picture's
            // right.
            Shape(c,
                  {{centre.x - 4, centre.y - 10},
                   {centre.x + 24, centre.y - 11},
                   {centre.x + 25, centre.y - 6},
                   {centre.x - 4, centre.y - 6}},
                  k.hatTrim);
            break;
        case Hat::Headband:
            // The hair goes first; the band then covers its lower part and leaves a tuft above.
            Blob(c, {centre.x, centre.y - 14}, 16, 7, Hex(0x6B4A2E));  // hair
            Shape(c,
                  {{centre.x - 18, centre.y - 12},
                   {centre.x + 18, centre.y - 12},
                   {centre.x + 18, centre.y - 5},
                   {centre.x - 18, centre.y - 5}},
                  k.hat);
            break;
    }
}

void DrawBody(Canvas& c, float lift, const Kind& k) {
    // Raising means a smaller y. This offset is added to each y below, so the body moves as one
    // piece in a jump.
    const float y = -lift;
    // Legs and boots.
    Capsule(c, {53, 196 + y}, {51, 238 + y}, 9, k.trousers);
    Capsule(c, {75, 196 + y}, {77, 238 + y}, 9, k.trousers);
    Blob(c, {49, 244 + y}, 11, 6, Hex(0x3B2A20));
    Blob(c, {79, 244 + y}, 11, 6, Hex(0x3B2A20));
    // Jacket with a zip and a lighter hem.
    Shape(
        c,
        {{36, 124 + y}, {92, 124 + y}, {98, 140 + y}, {94, 204 + y}, {34, 204 + y}, {30, 140 + y}},
        k.jacket);
    // The legs start at 196 and the jacket reaches 204, so jacket and hem hide the tops of the
    // trousers.
    FillRect(c, {34, 192 + y, 94, 204 + y}, k.trim);
    FillRect(c, {62.5f, 128 + y, 65.5f, 196 + y}, Scale(k.jacket, 0.6f));
    // This seam goes over the zip, which runs 4 pixels into the hem.
    FillRect(c, {34, 192 + y, 94, 194 + y}, kInk, 0.6f);
    // Scarf at the neck, striped.
    Shape(c, {{42, 114 + y}, {86, 114 + y}, {88, 128 + y}, {40, 128 + y}}, k.scarfA);
    // Stripes are 6 pixels wide and stop 1 pixel short of the scarf's upper and lower edges.
    for (float x : {50.0f, 64.0f, 78.0f}) FillRect(c, {x - 3, 115 + y, x + 3, 127 + y}, k.scarfB);
    Shape(c, {{70, 124 + y}, {80, 124 + y}, {82, 156 + y}, {72, 156 + y}}, k.scarfA);
    FillRect(c, {72, 140 + y, 81, 145 + y}, k.scarfB);
}

// bands run from top to bottom and share a cloth height of 34 pixels, about 11.3 each for three.
// With no bands only the pole is drawn. wave is the phase of the ripple.
void DrawFlag(Canvas& c, Vec2 hand, float angle, float wave, const std::vector<Colour>& bands) {
    const Vec2 top = Polar(hand, -52, angle);  // the pole points up from the hand
    // The pole also sticks out 8 pixels below the hand, so it seems to pass through the fist.
    Capsule(c, Polar(hand, 8, angle), top, 1.8f, Hex(0x8A6A48));
    // The cloth, fluttering, hanging from the top of the pole to the side.
    const float side = top.x > kCardW / 2 ? -1.0f : 1.0f;  // towards the middle of the card
    const int n = static_cast<int>(bands.size());
    for (int b = 0; b < n; ++b) {
        std::vector<Vec2> strip;
        const float h0 = 34.0f * b / n, h1 = 34.0f * (b + 1) / n;
        for (int i = 0; i <= 8; ++i) {
            const float f = i / 8.0f;
            const float x = top.x + side * f * 46;
            // The ripple grows with f: zero at the pole, where the cloth is tied, and up to 4
            // pixels at the free end.
            strip.push_back({x, top.y + h0 + std::sin(f * 5 + wave) * 4 * f});
        }
        // The lower edge runs back towards the pole so that the points go round the strip without
        // crossing. It ripples exactly like the upper edge, so the next band meets it without a
        // gap.
        for (int i = 8; i >= 0; --i) {
            const float f = i / 8.0f;
            const float x = top.x + side * f * 46;
            strip.push_back({x, top.y + h1 + std::sin(f * 5 + wave) * 4 * f});
        }
        FillPolygon(c, strip, bands[b]);
    }
}

// A positive sag lowers the middle and a negative one raises it; the ends stay at a and b because
// the sine vanishes there.
void DrawScarfBetween(Canvas& c, Vec2 a, Vec2 b, float sag, const Kind& k) {
    std::vector<Vec2> line;
    for (int i = 0; i <= 12; ++i) {
        const float f = i / 12.0f;
        line.push_back({Lerp(a.x, b.x, f), Lerp(a.y, b.y, f) + sag * std::sin(f * kPi)});
    }
    DrawPolyline(c, line, 12 + 2 * kOutline, kInk);
    DrawPolyline(c, line, 12, k.scarfA);
    // Spots sit on points 2, 6 and 10 of the 13, evenly about the middle.
    for (int i = 2; i <= 10; i += 4) FillCircle(c, line[i], 5.5f, k.scarfB);
}

void DrawCowbell(Canvas& c, Vec2 hand, float swing) {
    // The negative length and the added kPi cancel, so the bell hangs below the hand. A swing of
    // 0.7 puts it about 14.2 to the right and 16.8 down.
    const Vec2 bell = Polar(hand, -22, swing + kPi);
    Capsule(c, hand, bell, 2, Hex(0x8C5A2B));
    const float s = std::sin(swing), co = std::cos(swing);
    auto turn = [&](float x, float y) {
        return Vec2{bell.x + x * co - y * s, bell.y + x * s + y * co};
    };
    Shape(c, {turn(-7, -6), turn(7, -6), turn(12, 14), turn(-12, 14)}, Hex(0xE0B23A));
    FillCircle(c, turn(0, 16), 3.5f, Hex(0x6B5020));
}

// One frame: step 0..3 of the kind's movement.
void DrawSpectator(Canvas& c, const Kind& k, int step) {
    const float f = step / 3.0f;  // 0 .. 1 along the movement
    Pose pose;
    // A quarter sine, so the rise slows towards the top: 0, 11, about 19 and 22 pixels. The
    // highest point is the last step.
    const float lift = k.move == Move::StarJump ? 22 * std::sin(f * kPi * 0.5f) : 0;
    pose.lift = lift;
    // Shoulders lie 26 pixels either side of the middle. Arms and head take absolute positions, so
    // the lift has to be subtracted here and for the head as well as in DrawBody.
    const Vec2 shoulderL{38, 134 - lift}, shoulderR{90, 134 - lift};
    switch (k.move) {
        case Move::ArmsUp:
            // Both arms take the same angles and DrawArm mirrors them. At step 1, f = 1/3 gives a
            // shoulder of about 1.08 and an elbow of about 0.33.
            pose.left = pose.right = {Lerp(0.25f, 2.75f, f), Lerp(0.45f, 0.1f, f)};
            break;
        case Move::FlagWave:
            pose.left = {0.3f, -0.9f};
            pose.right = {Lerp(2.0f, 2.7f, f), Lerp(0.4f, -0.1f, f)};
            break;
        case Move::ScarfOverhead:
            pose.left = pose.right = {Lerp(2.1f, 2.6f, f), Lerp(0.7f, 0.25f, f)};
            break;
        case Move::StarJump:
            pose.left = pose.right = {Lerp(0.9f, 2.5f, f), Lerp(0.4f, 0.1f, f)};
            break;
        case Move::Cowbell:
            pose.left = {Lerp(0.3f, 0.6f, f), -0.9f};
            pose.right = {Lerp(1.6f, 2.7f, f), Lerp(0.8f, 0.2f, f)};
            break;
        case Move::Clap:
            // The forearm starts at 2.2 + 1.2 = 3.4, past kPi, so it leans inwards over the head;
            // it ends at 2.75 + 0.25 = 3.0, almost upright.
            pose.left = pose.right = {Lerp(2.2f, 2.75f, f), Lerp(1.2f, 0.55f, f) - f * 0.3f};
            break;
        case Move::ScarfTwirl:
            pose.left = {0.3f, -0.9f};
            pose.right = {Lerp(2.5f, 2.9f, f), 0.2f};
            break;
    }
    pose.lean = (f - 0.5f) * 0.3f;
    // Painting order is depth order: body, arms, head, then whatever is held.
    DrawBody(c, lift, k);
    // Arms behind the head first when raised, so the head stays on top.
    DrawArm(c, shoulderL, pose.left, -1, k);
    DrawArm(c, shoulderR, pose.right, 1, k);
    DrawHead(c, {64 + std::sin(pose.lean) * 4, 96 - lift}, k, pose.lean,
             step != 0 || k.move != Move::Clap);
    // Worked out again because DrawArm does not return the hands; the props need them.
    const Vec2 handL = Hand(shoulderL, pose.left, -1), handR = Hand(shoulderR, pose.right, 1);
    switch (k.move) {
        case Move::FlagWave:
            DrawFlag(c, handR, Lerp(-0.35f, 0.3f, f), f * 2.5f,
                     {Hex(0xC8102E), Hex(0xFFFFFF), Hex(0xC8102E)});
            // The mitten is painted a second time over the pole so that it grips it. The other
            // props do the same.
            Blob(c, handR, 8, 8, k.hat);
            break;
        case Move::ScarfOverhead:
            // The scarf hangs 14 pixels at first and 4 at the end, as if the rising arms pulled it
            // tight.
            DrawScarfBetween(c, handL, handR, Lerp(14, 4, f), k);
            Blob(c, handL, 8, 8, k.hat);
            Blob(c, handR, 8, 8, k.hat);
            break;
        case Move::Cowbell:
            DrawCowbell(c, handR, Lerp(-0.7f, 0.7f, f));
            Blob(c, handR, 8, 8, k.hat);
            break;
        case Move::ScarfTwirl: {
            // The scarf flies round above the hand.
            const float a = f * kPi * 1.2f - 0.6f;
            // The free end follows an ellipse of 40 by 16 centred 12 above the hand. a runs from
            // -0.6 to about 3.17, so the end starts 33 pixels to the left, passes overhead and
            // finishes 40 to the right.
            const Vec2 end{handR.x - 40 * std::cos(a), handR.y - 12 - 16 * std::sin(a)};
            DrawScarfBetween(c, handR, end, -8, k);
            Blob(c, handR, 8, 8, k.hat);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Appends 28 entries, the four steps of one kind before the next kind, and leaves what out already
// holds in place.
void PaintSpectators(std::vector<TextureEntry>& out) {
    for (const Kind& k : kKinds) {
        for (int step = 0; step < 4; ++step) {
            // A new canvas for each frame, so nothing of the previous step shows through.
            Canvas card = MakeCanvas(kCardW, kCardH);
            DrawSpectator(card, k, step);
            // The card shows only 0.9 of the picture's width: squeeze the figure into it and
            // leave the rest see-through.
            Canvas picture = MakeCanvas(128, 256);
            // 128 x 0.9 is 115.2, hence 115 columns; pasted at the left edge, they leave 13 empty
            // ones on the right.
            Paste(picture, Resample(card, 115, 256), 0, 0);
            out.push_back(MakeEntry(std::string(k.name[step]) + ".bmp", picture, 128, 256,
                                    Transparency::CutoutHard));
        }
    }
}

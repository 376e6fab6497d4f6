// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-hillplot: checks a hill file and draws it. The file is read by the game's own
// reader (a refusal is printed as the game prints it, FILE:LINE: REASON, and the exit code is
// 1); then three training jumps are flown over it with the game's own simulation, with no
// window and no sound, in calm air, each taking off in the last step before the edge:
//
//   good        leaned forward, the landing chosen once 2 m above the snow
//   perfect     leaned forward, the landing chosen in the last step before the snow
//   sitting up  leaned back, the landing chosen as the good one
//
// The picture shows the profile with its K and HS points, the three flights and where each
// came down; the distances (along the profile, in half metres, as the game measures them) are
// printed too.
//
//   valtrand-hillplot FILE.hill OUT.png [--speed 1|2|3]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"
#include "tools/trajplot/plot.h"

namespace {

constexpr const char* kUsage =
    "usage: valtrand-hillplot FILE.hill OUT.png [--speed 1|2|3]\n"
    "Reads a hill file as the game does, flies a good, a perfect and a sitting-up jump over it\n"
    "in calm air and draws the profile and the three flights as a PNG.\n"
    "  --speed N   the game speed of data/speed.zqd (default 2, as shipped)\n";

enum class Style { Good, Perfect, SitsUp };

struct Flight {
    const char* name;
    Style style;
    Colour colour;
    std::vector<FlightPoint> path;
    float takeoffZ = 0, landingZ = 0, measured = 0;
    bool fell = false;
};

// The game speed's step of jump time per frame (0.05 at full pace).
float StepOf(float speed) {
    return speed * 0.05f;
}

bool AboveGround() {
    return jump.posY > jump.groundY;
}

// A training frame as the game steps it, past the recorder: a check keeps no records and
// writes no replays.
void Step(Flight& flight) {
    StopInrunSoundPastTheEdge();
    jumpScenePictures.clear();
    StepJumpScene(JumpSceneVariant::Training, 0, true);
    if (jump.runStarted) flight.path.push_back({jump.posZ, jump.posY, jump.groundY});
}

// One training jump on the current hill, through the controls the window's messages reach.
void Fly(Flight& flight, float speed) {
    const float step = StepOf(speed);
    ResetJump();
    wind1 = wind2 = wind3 = 0;
    windEffect = 0;
    GameState = TrainingJump;
    jump.windStarted = true;
    OnJumpLeftClick();  // the run starts
    Step(flight);
    for (int frame = 0; frame < 20000; ++frame) {
        const float next = jump.jumpClock + step;
        if (jump.inrunActive && !jump.crouchRamping && currentHill.inrunZ[1] + next * next > 0)
            break;
        Step(flight);
    }
    OnJumpLeftClick();  // take-off
    Step(flight);
    flight.takeoffZ = jump.takeoffZ;
    for (int i = 0; i < 8; ++i) {
        OnJumpMouseMove(flight.style == Style::SitsUp ? -10 : 10);
        Step(flight);
    }
    const auto landingDue = [&] {
        if (flight.style == Style::Perfect) return StepsToTouchdown(step) <= 1;
        return jump.posZ > 10 && jump.posY - jump.groundY <= 2;
    };
    for (int frame = 0; frame < 40000 && AboveGround() && !landingDue(); ++frame) Step(flight);
    OnJumpRightClick();  // telemark
    for (int frame = 0; frame < 40000 && AboveGround(); ++frame) Step(flight);
    flight.landingZ = jump.posZ;
    flight.measured = MeasuredHalfMetres(currentHill, flight.landingZ);
    for (int frame = 0; frame < 120; ++frame) Step(flight);
    flight.fell = jump.fallen;
}

bool ReadHill(const std::string& path, HillEntry& hill) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    int line = 0;
    std::string reason;
    if (!ReadHillText(text.str(), hill, line, reason)) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, reason.c_str());
        return false;
    }
    return true;
}

// --- The picture -----------------------------------------------------------------------------

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kSnow{222, 232, 242};
constexpr Colour kGrid{232, 232, 232};
constexpr Colour kProfile{40, 40, 60};
constexpr Colour kKPoint{220, 30, 30};
constexpr Colour kHillSize{30, 90, 220};
constexpr Colour kText{20, 20, 20};

struct View {
    float zMin, zMax, yMin, yMax, scale;
    int left = 60, top = 60;
    float X(float z) const { return left + (z - zMin) * scale; }
    float Y(float y) const { return top + (yMax - y) * scale; }
    int Width() const { return static_cast<int>(left + (zMax - zMin) * scale) + 30; }
    int Height() const { return static_cast<int>(top + (yMax - yMin) * scale) + 40; }
};

View FitView(const HillProfile& hill) {
    View view{hill.inrunZ[0] - 10, hill.landingZ[10] + 40, hill.landingY[11] - 10,
              hill.inrunY[0] + 15, 1};
    view.scale = std::min(5.0f, 1400 / (view.zMax - view.zMin));
    return view;
}

// The point at distance d along the landing profile.
void AlongProfile(const HillProfile& hill, float d, float& z, float& y) {
    for (int i = 0; i < 11; ++i) {
        const float dz = hill.landingZ[i + 1] - hill.landingZ[i];
        const float dy = hill.landingY[i + 1] - hill.landingY[i];
        const float length = std::sqrt(dz * dz + dy * dy);
        if (d <= length || i == 10) {
            const float f = std::min(d / length, 1.0f);
            z = hill.landingZ[i] + f * dz;
            y = hill.landingY[i] + f * dy;
            return;
        }
        d -= length;
    }
}

void DrawProfile(Canvas& canvas, const View& view, const HillEntry& entry) {
    const HillProfile& hill = entry.profile;
    for (float z = std::ceil(view.zMin / 10) * 10; z <= view.zMax; z += 10)
        DrawLine(canvas, view.X(z), view.Y(view.yMax), view.X(z), view.Y(view.yMin), 1, kGrid);
    for (float y = std::ceil(view.yMin / 10) * 10; y <= view.yMax; y += 10)
        DrawLine(canvas, view.X(view.zMin), view.Y(y), view.X(view.zMax), view.Y(y), 1, kGrid);
    // Snow under the landing hill, then both polylines.
    for (int i = 0; i < 11; ++i) {
        const float z0 = hill.landingZ[i];
        const float z1 = std::min(hill.landingZ[i + 1], view.zMax);
        for (float x = view.X(z0); x <= view.X(z1); x += 1) {
            const float z = view.zMin + (x - view.left) / view.scale;
            const float f = (z - z0) / (hill.landingZ[i + 1] - z0);
            const float y = hill.landingY[i] + f * (hill.landingY[i + 1] - hill.landingY[i]);
            FillRect(canvas, static_cast<int>(x), static_cast<int>(view.Y(y)), static_cast<int>(x),
                     static_cast<int>(view.Y(view.yMin)), kSnow);
        }
    }
    for (int i = 0; i < 11; ++i) {
        DrawLine(canvas, view.X(hill.inrunZ[i]), view.Y(hill.inrunY[i]), view.X(hill.inrunZ[i + 1]),
                 view.Y(hill.inrunY[i + 1]), 3, kProfile);
        const float z1 = std::min(hill.landingZ[i + 1], view.zMax);
        const float f = (z1 - hill.landingZ[i]) / (hill.landingZ[i + 1] - hill.landingZ[i]);
        DrawLine(canvas, view.X(hill.landingZ[i]), view.Y(hill.landingY[i]), view.X(z1),
                 view.Y(hill.landingY[i] + f * (hill.landingY[i + 1] - hill.landingY[i])), 3,
                 kProfile);
    }
    const struct {
        float distance;
        Colour colour;
        const char* name;
    } marks[] = {{entry.kPoint, kKPoint, "K"}, {entry.hillSize, kHillSize, "HS"}};
    for (const auto& mark : marks) {
        float z = 0, y = 0;
        AlongProfile(hill, mark.distance, z, y);
        DrawLine(canvas, view.X(z), view.Y(y) - 12, view.X(z), view.Y(y) + 12, 4, mark.colour);
        char label[32];
        std::snprintf(label, sizeof label, "%s %.0f", mark.name, mark.distance);
        DrawText(canvas, static_cast<int>(view.X(z)) + 6, static_cast<int>(view.Y(y)) + 10, label,
                 2, mark.colour);
    }
}

void DrawFlight(Canvas& canvas, const View& view, const Flight& flight) {
    for (size_t i = 1; i < flight.path.size(); ++i) {
        const FlightPoint& a = flight.path[i - 1];
        const FlightPoint& b = flight.path[i];
        if (a.z > view.zMax) break;
        DrawLine(canvas, view.X(a.z), view.Y(a.y), view.X(b.z), view.Y(b.y), 2, flight.colour);
    }
    float z = 0, y = 0;
    AlongProfile(currentHill, flight.measured, z, y);
    DrawDisc(canvas, view.X(z), view.Y(y), 6, flight.colour);
}

std::string Summary(const Flight& flight) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.1f m%s", flight.name, flight.measured,
                  flight.fell ? " (fell)" : "");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    float speed = 0.5f;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "--speed") {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const std::string value = argv[i + 1];
        speed = value == "1" ? 0.1f : value == "3" ? 1.0f : value == "2" ? 0.5f : -1;
        if (speed < 0) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    HillEntry hill;
    if (!ReadHill(argv[1], hill)) return 1;

    soundEngine = &silentSoundEngine;
    speedFactor = speed;
    installedHills = {BuiltInHill(), hill};
    ChooseHill(1);
    std::vector<Flight> flights = {{"good", Style::Good, {20, 150, 40}, {}},
                                   {"perfect", Style::Perfect, {235, 140, 20}, {}},
                                   {"sitting up", Style::SitsUp, {140, 40, 160}, {}}};
    for (Flight& flight : flights) Fly(flight, speed);

    const View view = FitView(hill.profile);
    Canvas canvas = MakeCanvas(view.Width(), view.Height(), kWhite);
    DrawProfile(canvas, view, hill);
    // The good flight last, over the perfect one it follows for most of the way.
    for (auto flight = flights.rbegin(); flight != flights.rend(); ++flight)
        DrawFlight(canvas, view, *flight);
    char title[128];
    std::snprintf(title, sizeof title, "%s (K %.0f, HS %.0f)", hill.label.c_str(), hill.kPoint,
                  hill.hillSize);
    DrawText(canvas, view.left, 14, title, 3, kText);
    int x = view.left;
    for (const Flight& flight : flights) {
        x += DrawText(canvas, x, 44, Summary(flight), 2, flight.colour) + 24;
    }
    std::printf("%s: K %.0f, HS %.0f\n", hill.label.c_str(), hill.kPoint, hill.hillSize);
    for (const Flight& flight : flights) {
        std::printf("  %-10s take-off %.2f m before the edge, landed at %.1f m%s\n", flight.name,
                    -flight.takeoffZ, flight.measured, flight.fell ? ", fell" : "");
    }
    if (!WritePng(canvas, argv[2])) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}

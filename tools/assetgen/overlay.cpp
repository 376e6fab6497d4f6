// SPDX-License-Identifier: GPL-3.0-or-later
// The jump overlay: three wind gauges in three states each, the wind-station plate (also the
// plate behind the five flags), the status bar and the row bar of the lists.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

enum class Wind { Positive, Zero, Negative };

Colour StateColour(Wind w) {
    switch (w) {
        case Wind::Positive:
            return kGreen;
        case Wind::Negative:
            return kRed;
        default:
            return Hex(0x8A97A8);
    }
}

// An arrow pointing left (towards the jumper: head wind) or right (tail wind).
std::vector<Vec2> Arrow(float x0, float x1, float cy, float shaft, float head, bool left) {
    const float neck = left ? x0 + head * 1.1f : x1 - head * 1.1f;
    const float tip = left ? x0 : x1, tail = left ? x1 : x0;
    return {{tip, cy},          {neck, cy - head},  {neck, cy - shaft}, {tail, cy - shaft},
            {tail, cy + shaft}, {neck, cy + shaft}, {neck, cy + head}};
}

Canvas WindGauge(int section, Wind w) {
    Canvas c = MakeCanvas(384, 128, kMidnight);
    const Colour state = StateColour(w);
    DrawPlate(c, {0, 0, 384, 128}, 0, Mix(kNavy, state, 0.25f), kMidnight,
              Mix(Hex(0xBFD8EE), state, 0.45f), 5);
    // The section number on a badge of the state colour.
    FillCircle(c, {66, 64}, 47, Hex(0x0A1A2E));
    FillCircle(c, {66, 64}, 42, state);
    FillEllipse(c, {66, 44}, 30, 17, Colour{1, 1, 1}, 0.22f);
    Lettering number{{kFontSansBold, 70}};
    number.shadowOffset = 2;
    number.shadowOpacity = 0.5f;
    DrawLettering(c, number, std::to_string(section), 66, 89);
    // What the wind does: an arrow and its sign, or a level bar for calm.
    Lettering sign{{kFontSansBold, 82}};
    sign.fill = state;
    sign.fillBottom = Mix(state, Colour{1, 1, 1}, 0.35f);
    sign.shadowOffset = 2;
    sign.shadowOpacity = 0.5f;
    if (w == Wind::Zero) {
        FillRoundRect(c, {134, 50, 290, 60}, 5, state);
        FillRoundRect(c, {134, 70, 290, 80}, 5, state);
        DrawLettering(c, sign, "0", 336, 94);
    } else {
        const bool head = w == Wind::Positive;
        FillPolygon(c, Arrow(132, 292, 66, 13, 33, head), Hex(0x06101C), 0.5f);
        FillPolygon(c, Arrow(130, 290, 64, 13, 33, head), state);
        DrawLettering(c, sign, head ? "+" : "\u2212", 336, 94);
    }
    return c;
}

Canvas WindStation() {
    // A plain plate: the five flag plates stretch the same picture to 5:1.
    Canvas c = MakeCanvas(160, 128, kMidnight);
    DrawPlate(c, {0, 0, 160, 128}, 0, Hex(0x1B4470), Hex(0x0A1C33), Hex(0x6FB8F0), 5);
    return c;
}

Canvas StatusBar() {
    Canvas c = MakeCanvas(530, 32, kMidnight);
    DrawPlate(c, {0, 0, 530, 32}, 0, Hex(0x22558A), Hex(0x0B1D36), Hex(0x7CC4FA), 2);
    FillRect(c, {0, 2, 6, 30}, kOrange);
    return c;
}

Canvas PlayerRow() {
    Canvas c = MakeCanvas(317, 32, kMidnight);
    FillShape(
        c, {0, 0, 317, 32}, [](Vec2) { return -1.0f; },
        [](float x, float y) {
            const Colour across = Mix(Hex(0x1E5A96), Hex(0x0B1D36), Clamp01(x / 317));
            return Mix(across, Scale(across, 0.6f), Clamp01(y / 32));
        });
    FillRect(c, {0, 0, 317, 2}, Hex(0x7CC4FA), 0.8f);
    FillRect(c, {0, 30, 317, 32}, Hex(0x030A14));
    FillRect(c, {0, 2, 5, 30}, kIce);
    return c;
}

}  // namespace

void PaintOverlay(std::vector<TextureEntry>& out) {
    const char suffix[3] = {'G', 'B', 'N'};
    const Wind states[3] = {Wind::Positive, Wind::Negative, Wind::Zero};
    for (int section = 1; section <= 3; ++section) {
        for (int k = 0; k < 3; ++k) {
            const std::string file =
                "wind" + std::to_string(section) + std::string(1, suffix[k]) + ".bmp";
            out.push_back(
                MakeEntry(file, WindGauge(section, states[k]), 256, 64, Transparency::Opaque));
        }
    }
    out.push_back(MakeEntry("windStat.bmp", WindStation(), 128, 128, Transparency::Opaque));
    out.push_back(MakeEntry("stat.bmp", StatusBar(), 512, 32, Transparency::Opaque));
    out.push_back(MakeEntry("playerstat.bmp", PlayerRow(), 256, 32, Transparency::Opaque));
}

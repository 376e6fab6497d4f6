// SPDX-License-Identifier: GPL-3.0-or-later
// menuBG1..menuBG17: seventeen winter landscapes at different times of day and weather,
// drawn at 7:4 as the menus show them. The menus drift towards the viewer and cover the top
// with the panel's band and the right with buttons, so each keeps its subject low and central.
#include "tools/assetgen/assetgen.h"

namespace {

// The canvas is painted at 896 by 512, exactly 7:4, while the entry made from it is declared as
// 1024 by 512, which is 2:1. Heights agree and widths differ by 8/7, so a circle on the canvas is
// the right shape only when the picture is shown at 7:4.
constexpr int kPaintW = 896, kPaintH = 512;

// The braces fill MountainRange by position. Base and height are both floats, as are the colours
// both integers, so swapping two neighbours still compiles and only shows in the picture. A
// negative base is allowed; several nearer ranges use one.
MountainRange Range(float base, float height, uint32_t rock, uint32_t snow, float haze) {
    return {base, height, Hex(rock), Hex(snow), haze};
}

// The index decides the file number: s[0] becomes menuBG1 and s[16] menuBG17, so inserting a scene
// in the middle renames the ones after it. Each block sets only what differs from a fresh
// Landscape, which means a changed default there alters the scenes that leave that field alone.
// The vector is sized up front, so an eighteenth scene needs the count raised before s[17] may be
// written.
std::vector<Landscape> Scenes() {
    std::vector<Landscape> s(17);
    // 1: a clear morning, the ski jump on the right.
    s[0].seed = 11;
    // Sky stops are position and colour pairs in rising order. Every scene starts at 0 with its
    // deepest tone and ends at 1 with its palest, with extra stops between where the change should
    // be uneven.
    s[0].sky = {{0, Hex(0x1E5FB4)}, {0.6f, Hex(0x5FA8EC)}, {1, Hex(0xCFE6F8)}};
    s[0].haze = Hex(0xD8E8F5);
    s[0].sun = {0.2f, 0.18f};
    s[0].clouds = 0.35f;
    // Where a scene has two ranges, the first is the higher and hazier one with paler rock, and
    // the second is lower, darker and clearer. That difference is what makes the first read as
    // farther away, so keep the order and the contrast when changing colours.
    s[0].ranges = {Range(0.02f, 0.26f, 0x6F86A3, 0xF4F8FC, 0.45f),
                   Range(-0.02f, 0.18f, 0x52687F, 0xF8FBFE, 0.15f)};
    s[0].jumpAt = 0.56f;
    // 2: sunrise, pink light over a lake.
    s[1].seed = 12;
    s[1].sky = {
        {0, Hex(0x3C4F9A)}, {0.55f, Hex(0xC98BB9)}, {0.85f, Hex(0xFFB38A)}, {1, Hex(0xFFD9A8)}};
    s[1].haze = Hex(0xF4C9B8);
    s[1].sun = {0.72f, 0.56f};
    s[1].sunSize = 0.045f;
    s[1].sunColour = Hex(0xFFE7B0);
    s[1].glow = 0.9f;
    // lightSide is set by hand and has to agree with the sun. Scenes whose sun has an x above 0.5
    // set it to 1, here for 0.72; those at 0.5 or below, such as 0.14 in scene 5, keep the
    // default.
    s[1].lightSide = 1;
    s[1].ranges = {Range(0.0f, 0.24f, 0x7A6C92, 0xFFD8D0, 0.4f),
                   Range(-0.03f, 0.16f, 0x4E4A72, 0xF9D4CF, 0.2f)};
    // Snow colour is given in two places: the snow argument of each Range for the mountains, and
    // snowLit with snowShade here. Tinted light needs both changed together, or pink peaks would
    // stand over neutral ground.
    s[1].snowLit = Hex(0xFFE6DE);
    s[1].snowShade = Hex(0xA9A3C8);
    // The four lake scenes, 2, 6, 9 and 15, set neither a jump nor a village.
    s[1].lake = true;
    // 3: noon among glaciers, no forest.
    s[2].seed = 13;
    s[2].sky = {{0, Hex(0x0D3F8F)}, {0.7f, Hex(0x3E8BE0)}, {1, Hex(0xBFE0FA)}};
    s[2].haze = Hex(0xCFE3F5);
    s[2].sun = {0.82f, 0.1f};
    s[2].lightSide = 1;
    s[2].horizon = 0.66f;
    s[2].ranges = {Range(0.05f, 0.38f, 0x5B708C, 0xFFFFFF, 0.35f),
                   Range(0.0f, 0.3f, 0x44566E, 0xFFFFFF, 0.1f)};
    s[2].forestDensity = 0;
    // 4: afternoon, the ski jump close up with forest.
    s[3].seed = 14;
    s[3].sky = {{0, Hex(0x2A6CC4)}, {1, Hex(0xE2F0FB)}};
    s[3].haze = Hex(0xE0ECF7);
    s[3].sun = {0.9f, 0.22f};
    s[3].lightSide = 1;
    s[3].clouds = 0.5f;
    s[3].ranges = {Range(0.0f, 0.2f, 0x71879F, 0xF6F9FC, 0.5f)};
    s[3].jumpAt = 0.3f;
    // The scale goes with jumpAt; only this scene and 13 enlarge the jump, to 1.5 and 1.35.
    s[3].jumpScale = 1.5f;
    // 5: golden hour over a village.
    s[4].seed = 15;
    s[4].sky = {{0, Hex(0x35508F)}, {0.6f, Hex(0xE3A466)}, {1, Hex(0xFFD390)}};
    s[4].haze = Hex(0xF1C79B);
    s[4].sun = {0.14f, 0.5f};
    s[4].sunColour = Hex(0xFFE3A0);
    s[4].glow = 0.8f;
    s[4].ranges = {Range(0.01f, 0.22f, 0x6A5A6E, 0xFFE2C2, 0.35f),
                   Range(-0.02f, 0.15f, 0x4A4258, 0xFFD9B5, 0.12f)};
    s[4].snowLit = Hex(0xFFEBD2);
    s[4].snowShade = Hex(0xB9A6B8);
    s[4].village = 0.18f;
    s[4].jumpAt = 0.6f;
    // 6: sunset in red and violet.
    s[5].seed = 16;
    s[5].sky = {
        {0, Hex(0x24264F)}, {0.5f, Hex(0x7B3F78)}, {0.85f, Hex(0xE0576A)}, {1, Hex(0xFF9D6B)}};
    s[5].haze = Hex(0xD9787A);
    s[5].sun = {0.5f, 0.6f};
    s[5].sunSize = 0.05f;
    s[5].sunColour = Hex(0xFFC48A);
    s[5].glow = 1;
    s[5].ranges = {Range(0.0f, 0.2f, 0x4A3050, 0xE3A3B0, 0.3f),
                   Range(-0.03f, 0.14f, 0x2E2140, 0xC98DA5, 0.1f)};
    s[5].snowLit = Hex(0xF5B9B5);
    s[5].snowShade = Hex(0x6E5482);
    s[5].forest = Hex(0x1F1A2E);
    s[5].lake = true;
    // 7: blue hour, the village lit and the jump under floodlights.
    s[6].seed = 17;
    s[6].sky = {{0, Hex(0x0E1C44)}, {0.7f, Hex(0x33508F)}, {1, Hex(0xE9A0A8)}};
    s[6].haze = Hex(0x6C7CA8);
    // No sun is assigned here, nor in scenes 9, 10, 13 and 14, so these rely on the Landscape
    // default for it.
    s[6].stars = 0.3f;
    s[6].ranges = {Range(0.0f, 0.22f, 0x2E3C66, 0xAFC0E0, 0.3f)};
    s[6].snowLit = Hex(0xC7D4F0);
    s[6].snowShade = Hex(0x4E5E8E);
    s[6].forest = Hex(0x0F1E2A);
    s[6].lights = true;
    s[6].village = 0.08f;
    s[6].jumpAt = 0.55f;
    // 8: a starry night under the moon.
    s[7].seed = 18;
    s[7].sky = {{0, Hex(0x050B1E)}, {0.8f, Hex(0x14264E)}, {1, Hex(0x2E4676)}};
    s[7].haze = Hex(0x2A3C66);
    s[7].sun = {0.75f, 0.16f};
    s[7].sunSize = 0.035f;
    s[7].sunColour = Hex(0xF2F4FF);
    s[7].glow = 0.35f;
    // The moon is described through the sun fields: position, size, colour and glow above are its
    // own, and this flag is set on top of them. The lightSide rule holds for it too, with x at
    // 0.75 giving 1.
    s[7].moon = true;
    s[7].stars = 1;
    s[7].lightSide = 1;
    s[7].ranges = {Range(0.0f, 0.24f, 0x1E2A48, 0x9CB0D8, 0.25f),
                   Range(-0.03f, 0.15f, 0x141D36, 0x8599C6, 0.1f)};
    s[7].snowLit = Hex(0xB8C8EC);
    s[7].snowShade = Hex(0x3A4A78);
    s[7].forest = Hex(0x08121C);
    // 9: the northern lights over a frozen lake.
    s[8].seed = 19;
    s[8].sky = {{0, Hex(0x030A1A)}, {0.8f, Hex(0x0B2240)}, {1, Hex(0x1E4A5E)}};
    s[8].haze = Hex(0x1D3E52);
    s[8].stars = 0.8f;
    s[8].aurora = 1;
    s[8].ranges = {Range(0.0f, 0.18f, 0x152638, 0x7FA8B8, 0.2f)};
    s[8].snowLit = Hex(0xA6D8D0);
    s[8].snowShade = Hex(0x2A4A5E);
    s[8].forest = Hex(0x061216);
    s[8].lake = true;
    // 10: snowfall over the village.
    s[9].seed = 20;
    s[9].sky = {{0, Hex(0x8E9CB0)}, {1, Hex(0xDDE3EA)}};
    s[9].haze = Hex(0xD8DEE6);
    s[9].clouds = 0.9f;
    // The heavily clouded scenes, this one at 0.9 and 14 at 0.7, replace the cloud colours with
    // greys to suit their grey skies. The lighter covers, 0.5 and below, keep the default colours.
    s[9].cloudLit = Hex(0xE6EAF0);
    s[9].cloudShade = Hex(0xA8B2C0);
    s[9].ranges = {Range(0.0f, 0.18f, 0x8D99A8, 0xEEF1F5, 0.6f)};
    s[9].snowfall = 1;
    s[9].village = 0.55f;
    // 11: a misty valley, peaks above the fog.
    s[10].seed = 21;
    s[10].sky = {{0, Hex(0x5C8CC8)}, {1, Hex(0xE9F1F8)}};
    s[10].haze = Hex(0xEEF3F8);
    s[10].sun = {0.3f, 0.25f};
    s[10].glow = 0.6f;
    s[10].ranges = {Range(0.03f, 0.32f, 0x6E7F96, 0xFFFFFF, 0.3f),
                    Range(0.0f, 0.2f, 0x56667C, 0xFFFFFF, 0.15f)};
    s[10].fog = 0.95f;
    s[10].jumpAt = 0.62f;
    // 12: deep in the winter forest.
    s[11].seed = 22;
    s[11].sky = {{0, Hex(0x4F8ED6)}, {1, Hex(0xD6EAF8)}};
    s[11].haze = Hex(0xCFE2F2);
    s[11].sun = {0.62f, 0.2f};
    s[11].lightSide = 1;
    s[11].ranges = {Range(0.0f, 0.14f, 0x7C92AA, 0xFFFFFF, 0.5f)};
    s[11].forestDensity = 2.2f;
    // 13: an evening competition under floodlights.
    s[12].seed = 23;
    s[12].sky = {{0, Hex(0x08122E)}, {0.85f, Hex(0x1F3566)}, {1, Hex(0x4B5E8E)}};
    s[12].haze = Hex(0x34497A);
    s[12].stars = 0.5f;
    s[12].ranges = {Range(0.0f, 0.2f, 0x1C2A4A, 0x8FA3CE, 0.25f)};
    s[12].snowLit = Hex(0xD4DDF2);
    s[12].snowShade = Hex(0x485A8A);
    s[12].forest = Hex(0x0A1420);
    s[12].lights = true;
    s[12].jumpAt = 0.38f;
    s[12].jumpScale = 1.35f;
    // 14: a soft grey overcast day.
    s[13].seed = 24;
    s[13].sky = {{0, Hex(0x7B8DA6)}, {1, Hex(0xD3DBE4)}};
    s[13].haze = Hex(0xCDD5DF);
    s[13].clouds = 0.7f;
    s[13].cloudLit = Hex(0xD9DFE7);
    s[13].cloudShade = Hex(0x8F9CAE);
    s[13].ranges = {Range(0.01f, 0.22f, 0x7A8798, 0xF0F3F6, 0.45f),
                    Range(-0.02f, 0.15f, 0x5F6D80, 0xF3F5F8, 0.25f)};
    s[13].jumpAt = 0.22f;
    // 15: an alpine lake in turquoise.
    s[14].seed = 25;
    s[14].sky = {{0, Hex(0x1A64B8)}, {0.7f, Hex(0x49A6E0)}, {1, Hex(0xC4EAF4)}};
    s[14].haze = Hex(0xC8E6F0);
    s[14].sun = {0.12f, 0.12f};
    s[14].clouds = 0.25f;
    s[14].horizon = 0.55f;
    s[14].ranges = {Range(0.02f, 0.34f, 0x5F7590, 0xFFFFFF, 0.3f),
                    Range(-0.01f, 0.22f, 0x45586E, 0xFFFFFF, 0.1f)};
    s[14].lake = true;
    // 16: violet twilight with a thin moon.
    s[15].seed = 26;
    s[15].sky = {{0, Hex(0x1C1840)}, {0.6f, Hex(0x5A3F86)}, {1, Hex(0xD79BC4)}};
    s[15].haze = Hex(0xA98AB8);
    s[15].sun = {0.22f, 0.2f};
    s[15].sunSize = 0.022f;
    s[15].sunColour = Hex(0xFFF4E0);
    s[15].glow = 0.3f;
    s[15].moon = true;
    s[15].stars = 0.4f;
    s[15].ranges = {Range(0.0f, 0.22f, 0x3E3266, 0xE0C4E8, 0.3f)};
    s[15].snowLit = Hex(0xEBD0EC);
    s[15].snowShade = Hex(0x6A5690);
    s[15].forest = Hex(0x1A1630);
    s[15].jumpAt = 0.66f;
    // 17: a bright postcard day: peaks, forest, village and jump.
    s[16].seed = 27;
    s[16].sky = {{0, Hex(0x0F56B8)}, {0.65f, Hex(0x4FA3EC)}, {1, Hex(0xD3ECFB)}};
    s[16].haze = Hex(0xD6EAF8);
    s[16].sun = {0.86f, 0.15f};
    s[16].lightSide = 1;
    s[16].clouds = 0.3f;
    s[16].ranges = {Range(0.03f, 0.3f, 0x627893, 0xFFFFFF, 0.4f),
                    Range(-0.01f, 0.2f, 0x4A5E78, 0xFFFFFF, 0.15f)};
    s[16].village = 0.1f;
    s[16].jumpAt = 0.5f;
    return s;
}

}  // namespace

void PaintMenuBackgrounds(std::vector<TextureEntry>& out) {
    const std::vector<Landscape> scenes = Scenes();
    // One slot per scene exists before the work starts, so each task writes only its own element
    // and no lock is needed. Appending to out from inside the tasks would race and leave the order
    // to chance.
    std::vector<TextureEntry> painted(scenes.size());
    // The lambda holds scenes and painted by reference, and the loop after it reads painted, so
    // this depends on ParallelFor returning only once every call has finished.
    ParallelFor(static_cast<int>(scenes.size()), [&](int i) {
        Canvas c = MakeCanvas(kPaintW, kPaintH, Hex(0xFFFFFF));
        PaintLandscape(c, scenes[i]);
        painted[i] = MakeEntry("menuBG" + std::to_string(i + 1) + ".bmp", c, 1024, 512,
                               Transparency::Opaque);
    });
    // Entries are appended in scene order, whichever task ended first, and after whatever out
    // already held. They are moved, so painted must not be read afterwards.
    for (TextureEntry& e : painted) out.push_back(std::move(e));
}

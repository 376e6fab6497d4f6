// SPDX-License-Identifier: GPL-3.0-or-later
// The hill files the game ships: the built-in hill as a file, written from the compiled
// values so the two can never drift apart, and six hills of our own.
//
// The six were shaped with the game's own flight: the in-run's length along the axis gives
// the speed at the edge (the in-run here is the built-in one scaled), the flight is a
// parabola from the edge, and the landing hill follows the flight of a jump whose landing is
// chosen in the last step before the snow, a few metres below it through the middle of the
// flight and meeting it at the hill size. A jumper who chooses the landing once 2 m above the
// snow comes down at the K point; one who leans back lands far short. At the shipped speed
// in calm air (tests/jump/shipped_hills_test.cpp flies them):
//
//   hill               good  perfect  sitting up   (metres along the profile)
//   GERMANY K 90          90    99.5      32.5
//   SWITZERLAND K 98      98   109        30
//   POLAND K 120         120   133.5      49     flatter landing
//   NORWAY K 125         125   139.5      43     steep landing, short in-run
//   FINLAND K 130        130   144.5      54     the longest in-run of the large hills
//   SLOVENIA K 200       200   239.5      62.5   flying hill
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/assetgen.h"

namespace {

struct Shipped {
    const char* name;
    const char* label;
    const char* country;
    float mapX, mapY;
    float kPoint, hillSize;
    float inrunY[13], inrunZ[13], landingY[12], landingZ[12], landingHalfWidth[12];
};

constexpr Shipped kShipped[] = {
    Shipped{"oberwald-k90",
            "GERMANY K 90",
            "GER",
            0.43,
            0.45,
            90,
            100,
            {53.36, 53.36, 47.49, 44.23, 40.97, 37.7, 34.44, 31.18, 27.92, 25.96, 24.98, 24, 24},
            {-45.02, -42.41, -37.52, -34.58, -31.32, -28.06, -24.14, -19.58, -14.36, -9.79, -6.53,
             0, 0},
            {24, 21.62, 17.94, 12.52, 5.89, -1.95, -11.01, -19.75, -27.7, -34.53, -37.22, -37.22},
            {0, 8.63, 18.99, 31.08, 43.16, 55.25, 67.33, 77.69, 86.32, 96.68, 107.91, 207.91},
            {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
    Shipped{
        "lauenen-k98",
        "SWITZERLAND K 98",
        "SUI",
        0.4,
        0.55,
        98,
        109,
        {58.04, 58.04, 51.24, 47.45, 43.67, 39.89, 36.1, 32.32, 28.54, 26.27, 25.13, 24, 24},
        {-52.2, -49.18, -43.5, -40.1, -36.31, -32.53, -27.99, -22.7, -16.64, -11.35, -7.57, 0, 0},
        {24, 21.57, 17.77, 12.13, 5.18, -3.08, -12.65, -21.89, -30.33, -37.51, -40.33, -40.33},
        {0, 9.53, 20.96, 34.3, 47.64, 60.98, 74.32, 85.75, 95.28, 106.72, 119.1, 219.1},
        {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
    Shipped{
        "brattlia-k125",
        "NORWAY K 125",
        "NOR",
        0.455,
        0.08,
        125,
        140,
        {58.04, 58.04, 51.24, 47.45, 43.67, 39.89, 36.1, 32.32, 28.54, 26.27, 25.13, 24, 24},
        {-52.2, -49.18, -43.5, -40.1, -36.31, -32.53, -27.99, -22.7, -16.64, -11.35, -7.57, 0, 0},
        {24, 19.83, 13.91, 5.64, -4.24, -15.9, -29.62, -43.32, -56.71, -67.37, -71.57, -71.57},
        {0, 11.61, 25.55, 41.81, 58.07, 74.33, 90.59, 104.52, 116.13, 130.07, 145.17, 245.17},
        {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
    Shipped{"wierchy-k120",
            "POLAND K 120",
            "POL",
            0.665,
            0.473,
            120,
            134,
            {74.17, 74.17, 64.13, 58.56, 52.99, 47.41, 41.84, 36.26, 30.69, 27.34, 25.67, 24, 24},
            {-76.92, -72.46, -64.1, -59.08, -53.51, -47.94, -41.25, -33.44, -24.53, -16.72, -11.15,
             0, 0},
            {24, 20.43, 15.63, 9.26, 1.92, -6.54, -16.35, -26.12, -35.75, -43.64, -46.75, -46.75},
            {0, 12.13, 26.68, 43.67, 60.65, 77.63, 94.61, 109.17, 121.29, 135.85, 151.62, 251.62},
            {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
    Shipped{"kuusivaara-k130",
            "FINLAND K 130",
            "FIN",
            0.79,
            0.084,
            130,
            145,
            {86.65, 86.65, 74.12, 67.16, 60.2, 53.23, 46.27, 39.31, 32.35, 28.18, 26.09, 24, 24},
            {-96.06, -90.49, -80.05, -73.78, -66.82, -59.86, -51.51, -41.76, -30.63, -20.88, -13.92,
             0, 0},
            {24, 20.47, 15.76, 9.5, 2.31, -5.97, -15.57, -25.13, -34.55, -42.28, -45.32, -45.32},
            {0, 13.42, 29.52, 48.3, 67.09, 85.87, 104.66, 120.76, 134.17, 150.28, 167.72, 267.72},
            {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
    Shipped{
        "dolina-k200",
        "SLOVENIA K 200",
        "SLO",
        0.55,
        0.57,
        200,
        240,
        {107.96, 107.96, 91.17, 81.84, 72.51, 63.18, 53.85, 44.52, 35.19, 29.6, 26.8, 24, 24},
        {-128.74, -121.28, -107.28, -98.89, -89.56, -80.23, -69.03, -55.97, -41.05, -27.99, -18.66,
         0, 0},
        {24, 18.69, 11, -0.44, -15.32, -34.44, -58.61, -83.95, -108.73, -126.25, -133.15, -133.15},
        {0, 23.39, 51.45, 84.19, 116.94, 149.68, 182.42, 210.48, 233.87, 261.94, 292.34, 392.34},
        {6, 7, 9, 11, 13, 15, 17, 18, 20, 21, 23, 23}},
};

HillEntry FromShipped(const Shipped& s) {
    HillEntry h;
    h.name = s.name;
    h.label = s.label;
    h.country = s.country;
    h.mapX = s.mapX;
    h.mapY = s.mapY;
    h.kPoint = s.kPoint;
    h.hillSize = s.hillSize;
    for (int i = 0; i < 13; ++i) {
        h.profile.inrunY[i] = s.inrunY[i];
        h.profile.inrunZ[i] = s.inrunZ[i];
    }
    for (int i = 0; i < 12; ++i) {
        h.profile.landingY[i] = s.landingY[i];
        h.profile.landingZ[i] = s.landingZ[i];
        h.profile.landingHalfWidth[i] = s.landingHalfWidth[i];
    }
    // The scenery sits as it does under the built-in hill, moved with the outrun's height;
    // the pillars reach from the platform to below the edge.
    const float outrunDrop = s.landingY[11] - hillCatalogue[0].landingY[11];
    HillPlacement& place = h.placement;
    place.groundY += outrunDrop;
    place.terrain[1] += outrunDrop;
    place.skyY += outrunDrop;
    place.towerHeight = s.inrunY[0] - s.inrunY[11] + 5;
    return h;
}

}  // namespace

std::vector<HillEntry> ShippedHills() {
    std::vector<HillEntry> hills = {BuiltInHill()};
    for (const Shipped& s : kShipped) hills.push_back(FromShipped(s));
    return hills;
}

bool WriteHillFiles(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", folder.c_str());
        return false;
    }
    bool ok = true;
    for (const HillEntry& hill : ShippedHills()) {
        const std::filesystem::path path = std::filesystem::path(folder) / (hill.name + ".hill");
        const std::string text = HillText(hill);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fclose(file) == 0 && written && ok;
    }
    return ok;
}

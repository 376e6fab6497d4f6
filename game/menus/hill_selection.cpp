// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection: the built-in hill with its picture and map, and below it the hills of
// the hills folder, a page of rows at a time. Pointing at the built-in hill's name shows the
// hill itself and Austria on the map; pointing at another shows its own picture and its
// country's map with its place marked (the logo and the map of Europe where it has none, as a
// hill a player made may not); clicking a name starts the training jump on that hill.
#include <GL/gl.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/menus/country_maps.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/scene/scene.h"

namespace {

const char* PointsUnit() {
    if (language == 1.0f || language == 3.0f) return " pkt";
    if (language == 2.0f) return " pts";
    return "";
}

// The record under a hill's name; y is the name's line.
void DrawHillRecord(const std::string& hill, int y) {
    if (!gameOptions.records) return;
    const HillRecord* record = FindRecord(records, hill, false, speedFactor);
    if (record == nullptr) return;
    const std::string distance = "Record " + std::to_string(record->bestDistance) + " m";
    const std::string points = "Best " + FloatText(record->bestPoints) + PointsUnit();
    PrintYellowText(300, y - 15, distance.c_str(), 1);
    PrintYellowText(300, y - 28, points.c_str(), 1);
}

int HillsBelow() {
    return static_cast<int>(installedHills.size()) - 1;
}

// Text space line of row r (0 at the top) of the hills below the built-in one.
int RowLine(int r) {
    return 355 - kHillRowHeight * r;
}

// A name's click area in client pixels (the text space stretched by 1.6, as for the built-in
// hill's name).
bool NameHovered(int line, size_t letters) {
    const int top = static_cast<int>((480 - line - 10) * 1.6f);
    const int bottom = static_cast<int>((480 - line) * 1.6f) + 4;
    const int right = 480 + static_cast<int>(letters * 8.5f);
    return mouseX >= 480 && mouseX <= right && mouseY >= top && mouseY <= bottom;
}

constexpr int kMoreLine = 140;

constexpr MenuFrameLook kHillSelectionLook = {GL_MODULATE, 1, false, 5, 0.01};

// Where the hill's name is printed; the click that starts the jump uses the same area.
bool HillNameHovered() {
    return mouseX >= 480 && mouseX <= 585 && mouseY >= 100 && mouseY <= 120;
}

// A quad with a picture, or plain (texture 0) in the current colour.
void DrawQuadAt(float x, float y, float z, float sx, float sy, GLuint texture) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glScalef(sx, sy, 1);
    if (texture != 0) {
        DrawMenuQuad(texture);
    } else {
        DrawPlainQuad();
    }
    glPopMatrix();
}

// The hill's place on the map of Europe, a small red square.
void DrawMapMark(const HillEntry& hill) {
    glDisable(GL_TEXTURE_2D);
    glColor3f(255, 0, 0);
    DrawQuadAt(0.6f + 0.8f * hill.mapX - 0.015f, -0.7f + 0.8f * (1 - hill.mapY) - 0.015f, 2.01f,
               0.03f, 0.03f, 0);
    glEnable(GL_TEXTURE_2D);
}

// On its country's map, which is red itself: a yellow square in a dark rim, left out where
// the place lies off the map.
void DrawCountryMark(const HillEntry& hill, const CountryMap& country) {
    const float x = 0.5f + (hill.mapX - country.centreX) * country.zoom;
    const float y = 0.5f + (hill.mapY - country.centreY) * country.zoom;
    if (x < 0.03f || x > 0.97f || y < 0.03f || y > 0.97f) return;
    const float mx = 0.6f + 0.8f * x, my = -0.7f + 0.8f * (1 - y);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.05f, 0.16f, 0.28f);
    DrawQuadAt(mx - 0.025f, my - 0.025f, 2.01f, 0.05f, 0.05f, 0);
    glColor3f(255, 255, 0);
    DrawQuadAt(mx - 0.015f, my - 0.015f, 2.02f, 0.03f, 0.03f, 0);
    glEnable(GL_TEXTURE_2D);
}

// The pictures of the listed hills and the maps of their countries, read the first time they
// are asked for; 0 for a file that is missing or cannot be read.
std::map<std::string, GLuint> picturesRead;

GLuint PictureIfPresent(const std::string& file) {
    const auto known = picturesRead.find(file);
    if (known != picturesRead.end()) return known->second;
    GLuint texture = 0;
    BitmapInfo info{};
    if (uint8_t* pixels = LoadBitmapRGB(file.c_str(), info)) {
        delete[] pixels;
        LoadTexture(file.c_str(), texture);
    }
    picturesRead[file] = texture;
    return texture;
}

GLuint HillPicture(const HillEntry& hill) {
    return PictureIfPresent("textures/hill-" + hill.name + ".bmp");
}

// The country's map where there is one, with the map's table.
GLuint CountryMapPicture(const HillEntry& hill, const CountryMap*& country) {
    country = FindCountryMap(hill.country.c_str());
    if (country == nullptr) return 0;
    return PictureIfPresent(std::string("textures/map-") + country->code + ".bmp");
}

// A listed hill's picture and map in place of the logo and the map of Europe.
void DrawListedHillArt(const HillEntry& hill) {
    const GLuint picture = HillPicture(hill);
    glColor3f(1, 1, 1);
    DrawQuadAt(0.6f, 0.2f, 2, 0.8f, 0.5f, picture != 0 ? picture : texLogo);

    const CountryMap* country = nullptr;
    const GLuint map = CountryMapPicture(hill, country);
    glColor4f(255, 255, 255, 0.7f);
    DrawQuadAt(0.6f, -0.7f, 2, 0.8f, 0.8f, map != 0 ? map : texEuroMap);
    if (map != 0) {
        DrawCountryMark(hill, *country);
    } else {
        DrawMapMark(hill);
    }
}

void DrawHillRows() {
    const int rows = std::min(kHillRowsShown, HillsBelow() - hillListScroll);
    for (int r = 0; r < rows; ++r) {
        const HillEntry& hill = installedHills[1 + hillListScroll + r];
        const int line = RowLine(r);
        const bool hovered = NameHovered(line, hill.label.size());
        if (hovered) {
            glColor3f(255, 0, 0);
        } else {
            glColor3f(255, 255, 0);
        }
        PrintText(300, line, hill.label.c_str(), 1);
        DrawHillRecord(hill.label, line);
    }
    if (HillsBelow() > kHillRowsShown) {
        glColor3f(255, 255, 0);
        PrintText(300, kMoreLine, "MORE HILLS", 1);
    }
}

const char* HillLabel() {
    if (language == 1.0f) return "Skocznia:";
    if (language == 2.0f) return "Hill:";
    if (language == 3.0f) return "Schanze:";
    return nullptr;
}

}  // namespace

int hillListScroll = 0;

int HillRowUnderCursor() {
    const int rows = std::min(kHillRowsShown, HillsBelow() - hillListScroll);
    for (int r = 0; r < rows; ++r) {
        const int index = 1 + hillListScroll + r;
        if (NameHovered(RowLine(r), installedHills[index].label.size())) return index;
    }
    return -1;
}

bool HillListMoreUnderCursor() {
    return HillsBelow() > kHillRowsShown && NameHovered(kMoreLine, 10);
}

void ScrollHillList() {
    // A row at a time; past the last page it starts again at the top.
    hillListScroll += 1;
    if (hillListScroll > HillsBelow() - kHillRowsShown) hillListScroll = 0;
}

void DrawHillSelection() {
    const bool hovered = HillNameHovered();
    const int hoveredRow = HillRowUnderCursor();
    DrawVeiledMenuFrame(kHillSelectionLook);

    if (hoveredRow > 0) {
        DrawListedHillArt(installedHills[hoveredRow]);
    } else {
        glColor3f(1, 1, 1);
        DrawQuadAt(0.6f, 0.2f, 2, 0.8f, 0.5f, hovered ? texHill1 : texLogo);

        glColor4f(255, 255, 255, 0.7f);
        DrawQuadAt(0.6f, -0.7f, 2, 0.8f, 0.8f, hovered ? texAustriaMap : texEuroMap);
    }

    // A light bar under the name while it can be clicked.
    if (hovered) {
        glColor4f(10, 10, 255, 0.5f);
        DrawQuadAt(1.85f, 0.75f, 2, 0.32f, 0.05f, 0);
    }

    DrawMenuBackButton();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    if (const char* label = HillLabel()) PrintText(90, 410, label, 1);
    if (hovered) {
        glColor3f(255, 0, 0);
    } else {
        glColor3f(255, 255, 0);
    }
    PrintText(300, 410, "AUSTRIA K 190", 1);
    DrawHillRecord("AUSTRIA K 190", 410);
    DrawHillRows();
    DrawReplayListLink();
}

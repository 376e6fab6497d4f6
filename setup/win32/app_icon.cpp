// SPDX-License-Identifier: GPL-3.0-or-later
// The icon is painted with GDI when the program starts, the same picture as the Linux
// settings program's: no picture file has to be made for the resources.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "setup/win32/win32_setup.h"

namespace {

constexpr COLORREF kSky = RGB(52, 118, 206);
constexpr COLORREF kSkyLow = RGB(150, 196, 240);
constexpr COLORREF kSnow = RGB(250, 252, 255);
constexpr COLORREF kShade = RGB(176, 196, 220);
constexpr COLORREF kTimber = RGB(70, 52, 40);
constexpr COLORREF kSuit = RGB(214, 38, 38);
constexpr COLORREF kHelmet = RGB(250, 204, 40);
constexpr COLORREF kSkis = RGB(24, 24, 32);

// Drawing on a 32-unit square, whatever the icon's size.
struct IconCanvas {
    HDC dc;
    double scale;

    POINT At(double x, double y) const {
        return {static_cast<LONG>(std::lround(x * scale)),
                static_cast<LONG>(std::lround(y * scale))};
    }
    void Polygon(std::initializer_list<POINT> units, COLORREF fill, COLORREF edge) const {
        POINT points[16];
        int count = 0;
        for (POINT p : units) points[count++] = At(p.x / 2.0, p.y / 2.0);
        HBRUSH brush = CreateSolidBrush(fill);
        HPEN pen = CreatePen(PS_SOLID, 1, edge);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        ::Polygon(dc, points, count);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    void Line(double x0, double y0, double x1, double y1, double width, COLORREF colour) const {
        LOGBRUSH brush = {BS_SOLID, colour, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND,
                                std::max(1, static_cast<int>(std::lround(width * scale))), &brush,
                                0, nullptr);
        HGDIOBJ old = SelectObject(dc, pen);
        const POINT from = At(x0, y0), to = At(x1, y1);
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    void Disc(double x, double y, double radius, COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        const POINT topLeft = At(x - radius, y - radius), bottomRight = At(x + radius, y + radius);
        Ellipse(dc, topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
    }
};

// The sky darkens towards the top, row by row.
void PaintSky(const IconCanvas& canvas, int size) {
    for (int row = 0; row < size; ++row) {
        const double t = size > 1 ? row / static_cast<double>(size - 1) : 0;
        auto mix = [t](int high, int low) { return static_cast<int>(high + (low - high) * t); };
        const COLORREF colour =
            RGB(mix(GetRValue(kSky), GetRValue(kSkyLow)), mix(GetGValue(kSky), GetGValue(kSkyLow)),
                mix(GetBValue(kSky), GetBValue(kSkyLow)));
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        MoveToEx(canvas.dc, 0, row, nullptr);
        LineTo(canvas.dc, size, row);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
}

// Points are in half units: the landing hill falls away from the take-off edge and
// flattens into the outrun; the timber in-run curves down from its tower to the edge.
void PaintHill(const IconCanvas& canvas) {
    canvas.Polygon({{2, 62}, {2, 42}, {26, 38}, {36, 40}, {44, 46}, {52, 52}, {62, 54}, {62, 62}},
                   kSnow, kShade);
    canvas.Polygon({{4, 6},
                    {10, 6},
                    {15, 20},
                    {20, 28},
                    {28, 32},
                    {28, 37},
                    {18, 35},
                    {12, 30},
                    {10, 24},
                    {10, 42},
                    {4, 43}},
                   kTimber, kTimber);
}

// The jumper in flight, body forward between the skis held in a V; the small icon draws
// one ski and thicker.
void PaintJumper(const IconCanvas& canvas, bool detailed) {
    canvas.Line(15, 13, 29, 6.5, detailed ? 1.3 : 2, kSkis);
    if (detailed) canvas.Line(15, 13, 29, 12.5, 1.3, kSkis);
    canvas.Line(17.5, 11.5, 23, 9.8, detailed ? 2.6 : 3.5, kSuit);
    canvas.Disc(25.2, 9.2, detailed ? 1.8 : 2.4, kHelmet);
}

}  // namespace

HICON PaintAppIcon(int size) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    // An all-zero mask: every pixel of the colour picture is shown.
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    PatBlt(maskDc, 0, 0, size, size, BLACKNESS);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);

    HGDIOBJ old = SelectObject(dc, colour);
    const IconCanvas canvas{dc, size / 32.0};
    PaintSky(canvas, size);
    PaintHill(canvas);
    PaintJumper(canvas, size >= 32);
    SelectObject(dc, old);
    DeleteDC(dc);

    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = colour;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing kept to the part of the window that can show it: scissor boxes round the cells of
// the window a drawing's pieces can touch. Inside the boxes every pixel
// is what the whole drawing leaves; the cells are the software renderer's own 64-pixel tiles,
// so each box it is handed covers whole tiles.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/scene/scene.h"

namespace {

constexpr int kCellPixels = 64;

// The pixels [low, high) of one axis of the viewport that a rectangle can touch, a pixel to
// spare each side. Nothing is drawn beyond the viewport, so a rectangle reaching past it (or
// the empty one, whose sides stand at the far ends of the float range) is held just outside.
void PixelSpan(const ScreenRect& rect, const GLint viewport[4], int axis, int& low, int& high) {
    const float size = static_cast<float>(viewport[2 + axis]);
    const float rectLow = std::clamp(rect.low[axis], -2.0f, 2.0f);
    const float rectHigh = std::clamp(rect.high[axis], -2.0f, 2.0f);
    low = viewport[axis] + static_cast<int>(std::floor((rectLow + 1) / 2 * size)) - 1;
    high = viewport[axis] + static_cast<int>(std::ceil((rectHigh + 1) / 2 * size)) + 1;
}

// A box of whole cells: columns [first, last) over rows [top, bottom).
struct CellBox {
    int first, last, top, bottom;
};

PixelBox PixelsOfCellBox(const ScreenCells& cells, const CellBox& box) {
    return {cells.viewport[0] + box.first * kCellPixels, cells.viewport[1] + box.top * kCellPixels,
            cells.viewport[0] + box.last * kCellPixels,
            cells.viewport[1] + box.bottom * kCellPixels};
}

// Each row's runs of marked cells, a run that spans the same columns as one of the row before
// carrying that box on down.
std::vector<CellBox> BoxesOfMarkedCells(const ScreenCells& cells) {
    std::vector<CellBox> boxes;
    for (int row = 0; row < cells.rows; ++row) {
        for (int column = 0; column < cells.columns;) {
            if (!cells.marked[static_cast<size_t>(row * cells.columns + column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < cells.columns &&
                   cells.marked[static_cast<size_t>(row * cells.columns + end)])
                ++end;
            auto above = std::find_if(boxes.begin(), boxes.end(), [&](const CellBox& b) {
                return b.bottom == row && b.first == column && b.last == end;
            });
            if (above != boxes.end()) {
                above->bottom = row + 1;
            } else {
                boxes.push_back({column, end, row, row + 1});
            }
            column = end;
        }
    }
    return boxes;
}

}  // namespace

ScreenCells EmptyScreenCells() {
    ScreenCells cells;
    glGetIntegerv(GL_VIEWPORT, cells.viewport);
    cells.columns = std::max(1, (cells.viewport[2] + kCellPixels - 1) / kCellPixels);
    cells.rows = std::max(1, (cells.viewport[3] + kCellPixels - 1) / kCellPixels);
    cells.marked.assign(static_cast<size_t>(cells.columns * cells.rows), false);
    return cells;
}

void MarkScreenCells(ScreenCells& cells, const ScreenRect& rect) {
    int low[2], high[2];
    const int counts[2] = {cells.columns, cells.rows};
    for (int k = 0; k < 2; ++k) {
        PixelSpan(rect, cells.viewport, k, low[k], high[k]);
        low[k] = std::max(0, low[k] - cells.viewport[k]);
        high[k] = std::min(cells.viewport[2 + k], high[k] - cells.viewport[k]);
        if (low[k] >= high[k]) return;
        low[k] = low[k] / kCellPixels;
        high[k] = std::min(counts[k], (high[k] - 1) / kCellPixels + 1);
    }
    for (int row = low[1]; row < high[1]; ++row) {
        for (int column = low[0]; column < high[0]; ++column)
            cells.marked[static_cast<size_t>(row * cells.columns + column)] = true;
    }
}

void DrawWithinCells(const ScreenCells& cells, void (*draw)()) {
    std::vector<PixelBox> boxes;
    for (const CellBox& box : BoxesOfMarkedCells(cells))
        boxes.push_back(PixelsOfCellBox(cells, box));
    if (boxes.empty()) {
        const int x = cells.viewport[0], y = cells.viewport[1];
        boxes.push_back({x, y, x, y});
    }
    DrawUnderScissorBoxes(boxes, draw);
}

void DrawUnderScissorBoxes(const std::vector<PixelBox>& boxes, const std::function<void()>& draw) {
    GLint before[4];
    glGetIntegerv(GL_SCISSOR_BOX, before);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    for (PixelBox box : boxes) {
        if (scissored) {
            box.left = std::max(box.left, before[0]);
            box.bottom = std::max(box.bottom, before[1]);
            box.right = std::min(box.right, before[0] + before[2]);
            box.top = std::min(box.top, before[1] + before[3]);
        }
        glScissor(box.left, box.bottom, std::max(0, box.right - box.left),
                  std::max(0, box.top - box.bottom));
        draw();
    }
    glScissor(before[0], before[1], before[2], before[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/harness/png.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "game/shell/shell.h"

// Copies the back buffer into memory and turns it upside down, since OpenGL hands over the bottom
// row first; WriteFramePng passes the result on to WritePng.
std::vector<uint8_t> ReadFramePixels(int width, int height) {
    std::vector<uint8_t> bottomFirst(static_cast<size_t>(width) * height * 3);
    // With the default alignment of 4, a row 5 pixels wide would be padded from 15 to 16 bytes and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int row = 0; row < height; ++row) {
        std::copy_n(bottomFirst.data() + (height - 1 - row) * rowBytes, rowBytes,
                    topFirst.data() + row * rowBytes);
    }
    return topFirst;
}

bool WriteFramePng(const std::string& path) {
    return WritePng(path, windowWidth, windowHeight, ReadFramePixels(windowWidth, windowHeight));
}

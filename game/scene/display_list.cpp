// SPDX-License-Identifier: GPL-3.0-or-later
// Display lists for the parts of the jump scene that never change between frames: compiled
// from the same calls that would draw them, they give the same picture and leave the same
// state behind, without re-sending every vertex each frame.
#include <GL/gl.h>

#include "game/scene/scene.h"

void CallCompiled(unsigned& list, void (*draw)()) {
    if (list == 0) {
        const GLuint fresh = glGenLists(1);
        if (fresh == 0) {
            draw();
            return;
        }
        glNewList(fresh, GL_COMPILE);
        draw();
        glEndList();
        list = fresh;
    }
    glCallList(list);
}

void CompileAhead(unsigned& list, void (*draw)()) {
    if (list != 0) return;
    const GLuint fresh = glGenLists(1);
    if (fresh == 0) return;
    glNewList(fresh, GL_COMPILE);
    draw();
    glEndList();
    list = fresh;
}

void DiscardCompiled(unsigned& list) {
    if (list != 0) glDeleteLists(list, 1);
    list = 0;
}

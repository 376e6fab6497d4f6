// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/scene/scene.h"
#include "tests/support/game_fixture.h"

namespace {

// With both matrices at the identity, the rectangle from -1 to 1 fills the whole viewport, so only
// the scissor box limits what turns white. The caller's matrices are restored and the modelview
// mode is left current.
void FillWhite() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glRecti(-1, -1, 1, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Counts how often DrawWithinCells calls the drawing. Being global, it must be set back to 0
// before each count.
int drawsSeen = 0;
void CountAndFill() {
    ++drawsSeen;
    FillWhite();
}

class ScissorCellsTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        // glClear obeys the scissor box, so the test has to be off for the clear to blacken
        // everything.
        glDisable(GL_SCISSOR_TEST);
        // 256 by 192 pixels divide evenly into cells of 64, so no cell is cut short at the edge.
        glViewport(0, 0, 256, 192);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawsSeen = 0;
    }
    void TearDown() override {
        glPopAttrib();
        GameWindowTest::TearDown();
    }
    // Pixels count from the bottom left, as in glScissor. Red alone decides, because these tests
    // paint only white on black.
    static bool White(int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0] == 255;
    }
};

// The viewport is 4 x 3 cells of 64 pixels; normalised device coordinates of pixel p are
// p / 128 - 1 across and p / 96 - 1 up.
TEST_F(ScissorCellsTest, DrawsEveryPixelOfTheMarkedCellsAndNoOther) {
    ScreenCells cells = EmptyScreenCells();
    ASSERT_EQ(cells.columns, 4);
    ASSERT_EQ(cells.rows, 3);
    // A few pixels round (70, 10), within the second cell of the bottom row, and a rectangle
    // from pixel 140 to 250 across and 100 to 180 up: the last two cells of the top two rows.
    MarkScreenCells(cells, {{70.0f / 128 - 1, 10.0f / 96 - 1}, {72.0f / 128 - 1, 12.0f / 96 - 1}});
    MarkScreenCells(cells,
                    {{140.0f / 128 - 1, 100.0f / 96 - 1}, {250.0f / 128 - 1, 180.0f / 96 - 1}});
    DrawWithinCells(cells, CountAndFill);
    EXPECT_EQ(drawsSeen, 2) << "the two top rows' cells make one box";
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Pixel 70 / 64 falls in column 1 and 10 / 64 in row 0. Pixels 140 to 250 span columns
            // 2 and 3, and 100 to 180 rows 1 and 2.
            const bool marked = (column == 1 && row == 0) || (column >= 2 && row >= 1);
            // The two opposite corner pixels of a cell would show a box that is one pixel too
            // small or too large; the third lies inside.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {63, 63}, {31, 17}}) {
                SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
                EXPECT_EQ(White(column * 64 + dx, row * 64 + dy), marked);
            }
        }
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the scissor test is put back as it was";
}

TEST_F(ScissorCellsTest, StaysWithinTheScissorBoxAlreadySetAndDrawsOnceWithNoCellMarked) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 100, 100);
    ScreenCells cells = EmptyScreenCells();
    MarkScreenCells(cells, {{-2, -2}, {2, 2}});  // past the viewport: every cell
    DrawWithinCells(cells, CountAndFill);
    // A box of 100 from 0 covers pixels 0 to 99, so 99 is the last one painted and 100 the first
    // left black.
    EXPECT_TRUE(White(99, 99));
    EXPECT_FALSE(White(100, 50));
    EXPECT_FALSE(White(50, 100));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 100);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    drawsSeen = 0;
    // With the scissor test off, the clear wipes the white of the first half and nothing but
    // DrawWithinCells can hold back the fill.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawWithinCells(EmptyScreenCells(), CountAndFill);
    EXPECT_EQ(drawsSeen, 1) << "sent once for the state it leaves";
    // The drawing ran but painted nothing at the centre of the viewport.
    EXPECT_FALSE(White(128, 96));
}

}  // namespace

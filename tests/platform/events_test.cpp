// SPDX-License-Identifier: GPL-3.0-or-later
// SDL events become the window messages the game's window procedure reads, in the order
// Windows sends them.
#include "platform/events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/sdl_events.h"

namespace {

// Feeds hand-made SDL events through SDL's event queue and compares the window messages that come
// out of PeekWindowMessage, by number, order and packed parameters. The Push helpers fill in an
// event, Drain collects the resulting messages, and Is or the word helpers check them. The video
// subsystem is started once for the whole suite, while the waiting messages are cleared before
// each test, because the queue is shared by the process and the tests assert exact message counts.
class EventTranslationTest : public ::testing::Test {
   protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already named in the environment. This has to come
        // before the video subsystem starts, since SDL picks its driver then.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void SetUp() override { ClearWindowMessages(); }

    // Takes messages off in arrival order until none is left, so a second call in the same test
    // returns only what was queued after the first.
    static std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> messages;
        for (WindowMessage message; PeekWindowMessage(message);) messages.push_back(message);
        return messages;
    }
};

// Only the type and key code are set; scan code, modifiers and repeat stay zero. SDL_PushEvent
// copies the event, so a local one is enough.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copying one byte less than the array leaves the last zero of the cleared event as
    // terminator. Longer text would be cut, possibly inside a UTF-8 sequence.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

::testing::AssertionResult Is(const WindowMessage& got, unsigned message, uintptr_t wParam) {
    // lParam is not compared; tests that care about it read its words themselves.
    if (got.message == message && got.wParam == wParam) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got message 0x" << std::hex << got.message << " wParam " << std::dec << got.wParam
           << ", expected 0x" << std::hex << message << " wParam " << std::dec << wParam;
}

TEST_F(EventTranslationTest, KeysArriveAsDownCharacterUpWithWindowsNumbers) {
    PushKey(SDL_KEYDOWN, SDLK_q);
    PushText("q");
    PushKey(SDL_KEYUP, SDLK_q);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);  // Escape has no text event: its character comes here
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    // No text event follows this key, so it yields a key down and no character, unlike Return,
    // Backspace and Tab below, which bring their own. The total is 3 for q, 3 for Escape, 1 here
    // and 2 for each of the last three: 13.
    PushKey(SDL_KEYDOWN, SDLK_3);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_TAB);
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 13u);
    // Windows numbers letter keys by their capital, 81 for Q, while SDLK_q is the small letter's
    // 113. The character message keeps the small letter.
    EXPECT_TRUE(Is(got[0], WM_KEYDOWN, 'Q'));
    EXPECT_TRUE(Is(got[1], WM_CHAR, 'q'));
    EXPECT_TRUE(Is(got[2], WM_KEYUP, 'Q'));
    EXPECT_TRUE(Is(got[3], WM_KEYDOWN, 27));
    EXPECT_TRUE(Is(got[4], WM_CHAR, 27));
    EXPECT_TRUE(Is(got[5], WM_KEYUP, 27));
    EXPECT_TRUE(Is(got[6], WM_KEYDOWN, '3'));
    EXPECT_TRUE(Is(got[7], WM_KEYDOWN, 13));
    EXPECT_TRUE(Is(got[8], WM_CHAR, 13));
    EXPECT_TRUE(Is(got[9], WM_KEYDOWN, 8));
    EXPECT_TRUE(Is(got[10], WM_CHAR, 8));
    EXPECT_TRUE(Is(got[11], WM_KEYDOWN, 9));
    EXPECT_TRUE(Is(got[12], WM_CHAR, 9));
}

TEST_F(EventTranslationTest, TypedTextBecomesOneCharacterPerCodePoint) {
    // Three bytes give two messages: C5 82 decodes as (5 << 6) + 2 = 0x142.
    PushText("a\xc5\x82");  // "a" and U+0142
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(Is(got[0], WM_CHAR, 'a'));
    EXPECT_TRUE(Is(got[1], WM_CHAR, 0x142));
}

TEST_F(EventTranslationTest, MouseMovesAndPressesCarryClientPixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 700;
    event.motion.y = 412;
    SDL_PushEvent(&event);
    // The members of SDL_Event share one union, so the motion fields are wiped before the button
    // fields are used.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
    event.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&event);
    event.button.button = SDL_BUTTON_MIDDLE;  // the game has no use for it
    SDL_PushEvent(&event);
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(LowWord(static_cast<uintptr_t>(got[0].lParam)), 700u);
    EXPECT_EQ(HighWord(static_cast<uintptr_t>(got[0].lParam)), 412u);
    EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[2].message, WM_RBUTTONDOWN);
}

unsigned MovedToY(const WindowMessage& message) {
    return HighWord(static_cast<uintptr_t>(message.lParam));
}

// A newer move overwrites a move still waiting, but never one that a click or a key follows.
TEST_F(EventTranslationTest, MovesMergeOnlyWhileTheLastQueuedMessageIsAMove) {
    // Eight events become five messages: y 1 and 2 merge to 2, and 3, 4 and 5 merge to 5. Merging
    // across the press would put the pointer at y 6 before the click is handled, so the click
    // would land in the wrong place.
    PushMotion(10, 1);
    PushMotion(10, 2);
    PushKey(SDL_KEYDOWN, SDLK_3);
    PushMotion(10, 3);
    PushMotion(10, 4);
    PushMotion(10, 5);
    PushLeftPress();
    PushMotion(10, 6);
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_TRUE(Is(got[0], WM_MOUSEMOVE, 0));
    EXPECT_EQ(MovedToY(got[0]), 2u);
    EXPECT_TRUE(Is(got[1], WM_KEYDOWN, '3'));
    EXPECT_TRUE(Is(got[2], WM_MOUSEMOVE, 0));
    EXPECT_EQ(MovedToY(got[2]), 5u);
    EXPECT_EQ(got[3].message, WM_LBUTTONDOWN);
    EXPECT_TRUE(Is(got[4], WM_MOUSEMOVE, 0));
    EXPECT_EQ(MovedToY(got[4]), 6u);

    // A move taken off the queue is no longer waiting: the next one is a message of its own.
    PushMotion(10, 7);
    WindowMessage first;
    // The peek has to sit between the two pushes; without it y 7 would be overwritten by 8 and
    // only one message would remain.
    ASSERT_TRUE(PeekWindowMessage(first));
    PushMotion(10, 8);
    const std::vector<WindowMessage> rest = Drain();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(MovedToY(first), 7u);
    EXPECT_EQ(MovedToY(rest[0]), 8u);
}

void PushRelativeMotion(int xrel, int yrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 500;  // where SDL holds the hidden pointer: not the motion
    event.motion.y = 767;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    SDL_PushEvent(&event);
}

// Captured, the mouse's motion arrives as relative moves, added up while one waits just as
// positions overwrite a waiting move: a frame's motion is one move either way.
TEST_F(EventTranslationTest, ACapturedMouseSendsItsMotionAddedUpWhileItWaits) {
    PlatformCaptureMouse(true);
    // The two moves before the press add up to x 3 - 1 = 2 and y 40 + 25 = 65.
    PushRelativeMotion(3, 40);
    PushRelativeMotion(-1, 25);
    PushLeftPress();
    PushRelativeMotion(0, -70);
    PushRelativeMotion(2, 30000);
    // The y sum is -70 + 30000 + 30000 = 59930. Cut to a signed 16-bit word it would turn into
    // -5606, a jump the opposite way, so it stops at 32767.
    PushRelativeMotion(0, 30000);  // more than a word holds: kept at the largest
    std::vector<WindowMessage> got = Drain();
    // Capture outlives the test, so it is released before the first assertion that could return
    // early and leave it on for later tests.
    PlatformCaptureMouse(false);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_INPUT);
    EXPECT_EQ(SignedLowWord(got[0].lParam), 2);
    EXPECT_EQ(SignedHighWord(got[0].lParam), 65);
    EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[2].message, WM_INPUT);
    EXPECT_EQ(SignedLowWord(got[2].lParam), 2);
    EXPECT_EQ(SignedHighWord(got[2].lParam), 32767);

    PushRelativeMotion(0, 5);  // let go: positions again
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(MovedToY(got[0]), 767u);
}

TEST_F(EventTranslationTest, WheelNotchesArriveAsSignedMultiplesOf120) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -2;  // towards the user
    SDL_PushEvent(&event);
    event.wheel.y = 1;
    // Both notches end up negative: -2 * 120 = -240, and the flipped 1 counts as -1, giving -120.
    // They stay two messages, as wheel events are not added up here.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling reports it reversed
    SDL_PushEvent(&event);
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
    // The high word comes back unsigned, 65296 for -240, so the cast restores the sign.
    EXPECT_EQ(static_cast<int16_t>(HighWord(got[0].wParam)), -240);
    EXPECT_EQ(static_cast<int16_t>(HighWord(got[1].wParam)), -120);
}

TEST_F(EventTranslationTest, TheCloseRequestEndsInTheQuitMessage) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_CLOSE);
    // Closing takes two steps: the window event yields WM_CLOSE alone, and the quit message is
    // queued only once the default procedure handles it. No message loop runs here, so the test
    // passes the message on itself.
    DefaultWindowProcedure(got[0].message, got[0].wParam, got[0].lParam);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Is(got[0], WM_QUIT, 0));
}

TEST_F(EventTranslationTest, MinimisingIsReportedInTheActivation) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    const std::vector<WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_ACTIVATE);
    // The high word of wParam is the minimised flag, 1 when minimised and 0 when restored; the low
    // word is left unchecked.
    EXPECT_EQ(HighWord(got[0].wParam), 1u);
    EXPECT_EQ(got[1].message, WM_ACTIVATE);
    EXPECT_EQ(HighWord(got[1].wParam), 0u);
}

}  // namespace

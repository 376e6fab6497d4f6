// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts: a line-based list of mouse moves, clicks, keys and frame counts played
// into the running game, with screenshots and per-frame state written on the way.
//
//   # comment                   blank lines and text after '#' are ignored
//   seed N                      random seed; read before the game starts (first use wins)
//   move X Y                    mouse move to client pixel (X, Y)
//   motion DX DY                a captured mouse's motion by (DX, DY) pixels
//   left | right                left or right button press at the cursor
//   click X Y | rclick X Y      move, then left or right press
//   char C                      a typed character (C is one character; "char space" for ' ')
//   key VK                      key down and key up of a Windows virtual-key number
//   keydown VK | keyup VK
//   frames N                    run N frames
//   until NAME OP VALUE [max N] run frames until the condition holds (OP: < <= > >= == !=);
//                               fails after N frames (default 10000)
//   set NAME VALUE              set a program variable (see StateValueNames)
//   snap FILE.png               write the frame last drawn
//   print NAME...               write the named values to standard output
#pragma once

#include <string>
#include <vector>

struct ScriptOptions {
    std::string outputFolder = ".";  // where snap writes
    std::string csvPath;             // one row per frame run, if set
    std::vector<std::string> csvColumns;
};

// The seed a script asks for; false when it names none.
bool ScriptSeed(const std::string& script, unsigned& seed);

// Plays the script into the running game. On a bad line or a failed until, stops and
// returns false with a message naming the line.
bool RunScript(const std::string& script, const ScriptOptions& options, std::string& error);

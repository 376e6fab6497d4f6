// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/harness/script.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/shell/shell.h"
#include "tools/harness/input.h"
#include "tools/harness/png.h"
#include "tools/harness/state_table.h"

namespace {

// Plays a text script into the game one line at a time. RunScript splits a line into words and
// RunLine turns them into input messages, frames, state changes or output, with false meaning a
// bad line or a failed command. Frames go through one FrameRunner, which counts them, writes the
// CSV rows and remembers whether the game has ended; RunScript looks at that after each line.
// ScriptSeed scans the same text separately and runs nothing.
std::vector<std::string> Words(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool ToNumber(const std::string& text, double& value) {
    std::istringstream stream(text);
    // The number must use up the whole word: "12" passes, "12px" does not.
    return static_cast<bool>(stream >> value) && stream.eof();
}

// The return value tells whether op is known; the outcome of the comparison goes to result, which
// an unknown op leaves untouched.
bool Compare(double left, const std::string& op, double right, bool& result) {
    if (op == "<")
        result = left < right;
    else if (op == "<=")
        result = left <= right;
    else if (op == ">")
        result = left > right;
    else if (op == ">=")
        result = left >= right;
    else if (op == "==")
        result = left == right;
    else if (op == "!=")
        result = left != right;
    else
        return false;
    return true;
}

// Runs frames and writes the CSV rows that go with them.
struct FrameRunner {
    const ScriptOptions& options;
    std::ofstream csv;
    long frame = 0;

    // The header row is written before any frame runs, so a script without frames still leaves a
    // CSV file with its column names.
    explicit FrameRunner(const ScriptOptions& given) : options(given) {
        if (options.csvPath.empty()) return;
        csv.open(options.csvPath);
        csv << "frame";
        for (const std::string& column : options.csvColumns) csv << ',' << column;
        csv << '\n';
    }

    bool ended = false;  // the game would have ended: the rest of the script is skipped

    void Run() {
        if (ended) return;
        // The pass that ends the game is not counted and gets no row.
        if (!RunFrame()) {
            ended = true;
            return;
        }
        ++frame;
        if (!csv.is_open()) return;
        csv << frame;
        for (const std::string& column : options.csvColumns) {
            double value = 0;
            // Values are read after the frame, so a row shows the state that frame left behind. A
            // name the state table doesn't know is written as 0.
            ReadStateValue(column, value);
            csv << ',' << value;
        }
        csv << '\n';
    }
};

// Needs at least one word. error is filled only where there is more to say than that the line is
// bad; RunScript adds the line number and text.
bool RunLine(const std::vector<std::string>& w, FrameRunner& frames, std::string& error) {
    const std::string& command = w[0];
    const size_t arguments = w.size() - 1;
    double a = 0, b = 0;
    // Checks for at least count arguments and parses the first one or two into a and b.
    auto numbers = [&](size_t count) {
        if (arguments < count) return false;
        if (count >= 1 && !ToNumber(w[1], a)) return false;
        if (count >= 2 && !ToNumber(w[2], b)) return false;
        return true;
    };
    // Only the number is checked here; its value is picked up by ScriptSeed.
    if (command == "seed") return numbers(1);
    if (command == "move" || command == "click" || command == "rclick") {
        // The move goes first because the press takes its position from mouseX and mouseY.
        if (!numbers(2)) return false;
        // Windows packs coordinates into 16-bit words.
        SendMouseMove(static_cast<int>(std::clamp(a, 0.0, 65535.0)),
                      static_cast<int>(std::clamp(b, 0.0, 65535.0)));
        if (command == "click") SendLeftClick();
        if (command == "rclick") SendRightClick();
        return true;
    }
    if (command == "motion") {
        if (!numbers(2)) return false;
        // A captured mouse's motion travels in signed 16-bit words.
        SendRelativeMotion(static_cast<int>(std::clamp(a, -32767.0, 32767.0)),
                           static_cast<int>(std::clamp(b, -32767.0, 32767.0)));
        return true;
    }
    if (command == "left" && arguments == 0) return SendLeftClick(), true;
    if (command == "right" && arguments == 0) return SendRightClick(), true;
    if (command == "char" && arguments == 1) {
        if (w[1] == "space") return SendChar(' '), true;
        if (w[1] == "enter") return SendChar('\r'), true;
        if (w[1] == "backspace") return SendChar('\b'), true;
        if (w[1].size() != 1) return false;
        return SendChar(w[1][0]), true;
    }
    if (command == "key" || command == "keydown" || command == "keyup") {
        if (!numbers(1)) return false;
        const auto key = static_cast<unsigned>(std::clamp(a, 0.0, 65535.0));
        // "key" passes both tests and sends down, then up; the other two commands each pass just
        // one.
        if (command != "keyup") SendKeyDown(key);
        if (command != "keydown") SendKeyUp(key);
        return true;
    }
    if (command == "frames") {
        if (!numbers(1)) return false;
        // The cast drops fractions, so "frames 2.7" runs 2 frames, and a negative count runs none.
        for (long i = 0; i < static_cast<long>(std::clamp(a, 0.0, 1e9)) && !frames.ended; ++i) {
            frames.Run();
        }
        return true;
    }
    if (command == "until") {
        double limit = 10000, target = 0, value = 0;
        bool holds = false;
        if (arguments != 3 && !(arguments == 5 && w[4] == "max" && ToNumber(w[5], limit))) {
            return false;
        }
        // The first reading comes before any frame, so a condition that already holds costs none.
        // It also rejects unknown names and operators, which is why the results in the loop below
        // are not checked.
        if (!ToNumber(w[3], target) || !ReadStateValue(w[1], value)) return false;
        if (!Compare(value, w[2], target, holds)) return false;
        for (long i = 0; !holds && !frames.ended; ++i) {
            // With "max 2", frames run at i = 0 and i = 1, and i = 2 reports the failure. If the
            // game ends first, the loop stops and the line still counts as done.
            if (i >= static_cast<long>(std::clamp(limit, 0.0, 1e9))) {
                error = "condition still false after " + std::to_string(i) + " frames";
                return false;
            }
            frames.Run();
            ReadStateValue(w[1], value);
            Compare(value, w[2], target, holds);
        }
        return true;
    }
    if (command == "set" && arguments == 2) {
        return ToNumber(w[2], a) && WriteStateValue(w[1], a);
    }
    if (command == "snap" && arguments == 1) {
        const std::string path = frames.options.outputFolder + "/" + w[1];
        if (WriteFramePng(path)) return true;
        error = "cannot write " + path;
        return false;
    }
    if (command == "print" && arguments >= 1) {
        for (size_t i = 1; i < w.size(); ++i) {
            double value = 0;
            if (!ReadStateValue(w[i], value)) return false;
            std::printf("%s=%g%s", w[i].c_str(), value, i + 1 < w.size() ? " " : "\n");
        }
        return true;
    }
    return false;
}

}  // namespace

bool ScriptSeed(const std::string& script, unsigned& seed) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> w = Words(line);
        double value = 0;
        if (w.size() == 2 && w[0] == "seed" && ToNumber(w[1], value)) {
            // Clamped to the range of 32 bits before the cast, since converting a negative or too
            // large double to unsigned is undefined; -5 becomes 0.
            seed = static_cast<unsigned>(std::clamp(value, 0.0, 4294967295.0));
            return true;
        }
    }
    return false;
}

bool RunScript(const std::string& script, const ScriptOptions& options, std::string& error) {
    FrameRunner frames(options);
    std::istringstream lines(script);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        std::string detail;
        if (!RunLine(w, frames, detail)) {
            error = "line " + std::to_string(number) + ": " + line +
                    (detail.empty() ? "" : " (" + detail + ")");
            return false;
        }
        // The end of the game is not an error: the script stops early and still returns true.
        if (frames.ended) {
            std::fprintf(stderr, "the game ended at line %d; the rest is skipped\n", number);
            return true;
        }
    }
    return true;
}

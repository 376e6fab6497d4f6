// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/harness/state_table.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"

namespace {

// Gives scripts access to the game's globals by name. Each entry pairs a name with a function that
// reads the live variable as a double and, unless the value is derived, one that writes it back.
// The macros build these pairs, Table holds them in a fixed list, and ReadStateValue and
// WriteStateValue look them up through Find. Nothing is cached, so a read gives the value of that
// moment.
struct Entry {
    std::string name;
    std::function<double()> read;
    std::function<void(double)> write;  // empty for values that are only derived
};

// Scripts hand in any number; out-of-range values are clamped before they are converted.
template <typename T>
T Clamped(double value) {
    // bool must be tested first because it is an integral type too: clamped as a number, -1 would
    // become 0 and so false.
    if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else if constexpr (std::is_integral_v<T>) {
        // Converting an out-of-range double to an integer is undefined, so the limits come first:
        // for a 32-bit int, 3e9 becomes 2147483647.
        return static_cast<T>(std::clamp(value, static_cast<double>(std::numeric_limits<T>::min()),
                                         static_cast<double>(std::numeric_limits<T>::max())));
    } else {
        // lowest() is the most negative value; min() would be the smallest positive one for a
        // floating-point type and cut off zero and all negatives.
        return static_cast<T>(std::clamp(value,
                                         static_cast<double>(std::numeric_limits<T>::lowest()),
                                         static_cast<double>(std::numeric_limits<T>::max())));
    }
}

// The member's own spelling becomes the script name, so renaming a member of jump also changes the
// name that scripts and CSV columns must use.
#define JUMP_FIELD(field)                                                    \
    Entry {                                                                  \
#field, [] { return static_cast<double>(jump.field); },                    \
            [](double v) { jump.field = Clamped<decltype(jump.field)>(v); } \
    }
// remove_reference_t lets this work for a variable declared as a reference too, where decltype
// alone would give Clamped a reference type.
#define VARIABLE(variable)                                                   \
    Entry {                                                                  \
#variable, [] { return static_cast<double>(variable); },                   \
            [](double v) { variable = Clamped<std::remove_reference_t<decltype(variable)>>(v); } \
    }
// Names count from 1 and the array from 0: MARK(1) makes "judgeMark1", which reads judgeMarks[0].
#define MARK(index)                                                                    \
    Entry {                                                                            \
        "judgeMark" #index, [] { return static_cast<double>(judgeMarks[index - 1]); }, \
            [](double v) { judgeMarks[index - 1] = static_cast<float>(v); }            \
    }

// Built on the first call and kept until the program ends, so the pointers Find returns stay
// valid. The order here is also the order of StateValueNames.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        VARIABLE(GameState),
        VARIABLE(mouseX),
        VARIABLE(mouseY),
        VARIABLE(speedFactor),
        VARIABLE(language),
        VARIABLE(detailLevel),
        VARIABLE(plainSceneDrawing),
        JUMP_FIELD(posZ),
        JUMP_FIELD(posY),
        JUMP_FIELD(posX),
        JUMP_FIELD(groundY),
        JUMP_FIELD(groundZ),
        JUMP_FIELD(jumpClock),
        JUMP_FIELD(inrunSpeed),
        JUMP_FIELD(flightSpeed),
        JUMP_FIELD(takeoffZ),
        JUMP_FIELD(takeoffY),
        JUMP_FIELD(profileSlope),
        JUMP_FIELD(bodyAngle),
        JUMP_FIELD(postureSink),
        JUMP_FIELD(landingSink),
        JUMP_FIELD(moving),
        JUMP_FIELD(readyToStart),
        JUMP_FIELD(windStarted),
        JUMP_FIELD(runStarted),
        JUMP_FIELD(inrunActive),
        JUMP_FIELD(crouchRamping),
        JUMP_FIELD(airborne),
        JUMP_FIELD(takeoffRamping),
        JUMP_FIELD(inFlight),
        JUMP_FIELD(twoFootLanding),
        JUMP_FIELD(telemarkLanding),
        JUMP_FIELD(fallen),
        JUMP_FIELD(landingDone),
        JUMP_FIELD(crouchPose),
        JUMP_FIELD(takeoffPose),
        JUMP_FIELD(landingPose),
        JUMP_FIELD(telemarkPose),
        JUMP_FIELD(fallPose),
        JUMP_FIELD(armSwing),
        JUMP_FIELD(telemarkArms),
        JUMP_FIELD(landSlope),
        JUMP_FIELD(shadowPitch),
        JUMP_FIELD(inrunLean),
        JUMP_FIELD(cameraOrbitAngle),
        JUMP_FIELD(distanceSum),
        JUMP_FIELD(jumpPoints),
        VARIABLE(wind1),
        VARIABLE(wind2),
        VARIABLE(wind3),
        VARIABLE(windEffect),
        VARIABLE(windClicks),
        VARIABLE(introFade),
        VARIABLE(menuZoom),
        VARIABLE(currentCompetitor),
        VARIABLE(worldCupFinished),
        VARIABLE(competitorCount),
        Entry{"distance", [] { return static_cast<double>(ShownDistance()); }, {}},
        MARK(1),
        MARK(2),
        MARK(3),
        MARK(4),
        MARK(5),
    };
    return table;
}

#undef JUMP_FIELD
#undef VARIABLE
#undef MARK

// Names must match exactly, including case; an unknown one gives null, which both callers test.
const Entry* Find(const std::string& name) {
    for (const Entry& entry : Table()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace

// An unknown name leaves value as it was, so a caller that ignores the result keeps its own
// starting value.
bool ReadStateValue(const std::string& name, double& value) {
    const Entry* entry = Find(name);
    if (!entry) return false;
    value = entry->read();
    return true;
}

bool WriteStateValue(const std::string& name, double value) {
    const Entry* entry = Find(name);
    // An empty std::function tests as false, so "distance", which has no writer, is refused just
    // like an unknown name.
    if (!entry || !entry->write) return false;
    entry->write(value);
    return true;
}

std::vector<std::string> StateValueNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Table()) names.push_back(entry.name);
    return names;
}

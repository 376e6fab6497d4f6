// SPDX-License-Identifier: GPL-3.0-or-later
// The eight camera views of the jump scene, chosen with the keys 1 to 8: where each puts the
// eye and what it looks at; the drawing multiplies the look-at on.
#include <cmath>

#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

namespace {

// The broadcast camera: follows on the in-run, waits beside the take-off, hangs above the
// landing hill, waits at its foot and circles the jumper in the outrun.
CameraLook BroadcastLook(const JumpState& state, float a) {
    const HillProfile& hill = currentHill;
    const float x = state.posX, y = state.posY, z = state.posZ;
    const float edgeZ = hill.inrunZ[11];
    const float edgeY = hill.inrunY[11];
    if (z < edgeZ) return {{-10, y - 2, z + 15}, {x, y, z}};
    if (z < hill.landingZ[2]) return {{-10, edgeY - 2, edgeZ + 15}, {x, y, z}};
    if (z < hill.landingZ[6]) {
        return {{-10, y + (edgeY - hill.landingY[2]) + 8, z - (hill.landingZ[2] - edgeZ) + 15},
                {x, y, z}};
    }
    if (z < hill.landingZ[10]) {
        return {{-10, hill.landingY[9] + 4, hill.landingZ[9] + 8}, {x, y, z}};
    }
    return {{10 * std::sin(a), y + 5, z - 10 * std::cos(a)}, {0, y, z}};
}

}  // namespace

CameraLook ChooseCameraLook(const JumpState& state, int view, float a) {
    const float x = state.posX, y = state.posY, z = state.posZ;
    switch (view) {
        case 2:
            return BroadcastLook(state, a);
        case 3:
            return {{15 * std::sin(a), y + 20, z - 15 * std::cos(a)}, {0, y, z}};
        case 4:
            return {{-10, 70, -60}, {0, y, z}};
        case 6:
            return {{x, y, z + 5}, {x, y, z}};
        case 7:
            return {{x - 1, y - 1, z + 3.5f}, {x, y, z}};
        case 8:
            return {{-18.1f, 1, 26}, {1.1f, y, z}};
        default:  // 1 and 5 are the same side view
            return {{-30, y + 7, z + 2}, {x, y + 2, z + 2}};
    }
}

CameraLook ChooseCameraLook(int view, float a) {
    return ChooseCameraLook(jump, view, a);
}

int SelectedCameraView() {
    for (int view = 1; view <= 8; ++view) {
        if (cameraView[view]) return view;
    }
    return 1;
}

void AdvanceCameraOrbit() {
    jump.cameraOrbitAngle += speedFactor * 0.011f;
}

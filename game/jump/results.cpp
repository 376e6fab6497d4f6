// SPDX-License-Identifier: GPL-3.0-or-later
// The session's training results, kept for the hints' list of the last jumps.
#include <algorithm>

#include "game/jump/jump.h"

TrainingResult trainingResults[kTrainingResultCount] = {};
int trainingResultCount = 0;

namespace {

bool HasLanded() {
    return jump.posZ > currentHill.landingZ[0] && jump.groundY >= jump.posY;
}

}  // namespace

void RememberTrainingJump() {
    if (!HasLanded()) return;
    // The oldest result makes room: the list keeps the last five.
    if (trainingResultCount == kTrainingResultCount) {
        std::copy(trainingResults + 1, trainingResults + kTrainingResultCount, trainingResults);
        trainingResultCount -= 1;
    }
    trainingResults[trainingResultCount++] = {static_cast<int>(JumpDistance()), jump.jumpPoints};
}

std::vector<TrainingResult> SessionResultsBestFirst() {
    std::vector<TrainingResult> results(trainingResults, trainingResults + trainingResultCount);
    std::stable_sort(
        results.begin(), results.end(),
        [](const TrainingResult& a, const TrainingResult& b) { return a.points > b.points; });
    return results;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the two bodies the server reads from players: a join's JSON (before the first
// zero byte) and a submitted replay (after it). Neither may crash; a join that is accepted
// gives a clean name and a proper key, a replay that is accepted a jump the server can store,
// and no name escaped for the page keeps a character that could open markup.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "server/server.h"

FUZZ_TARGET(server_request) {
    const std::vector<std::string> parts = SplitFuzzInput(data, size, 1);
    std::string name, key, problem;
    if (ReadJoinBody(parts[0], name, key, problem)) {
        std::string again;
        if (!CleanPlayerName(name, again, problem) || again != name) std::abort();
        if (!KeyLooksRight(key)) std::abort();
        if (EscapeHtml(name).find_first_of("<>\"'") != std::string::npos) std::abort();
    }
    VerifiedJump jump;
    if (VerifySubmittedReplay(parts[1], jump, problem)) {
        if (jump.speedTenths != 1 && jump.speedTenths != 5 && jump.speedTenths != 10) std::abort();
        if (jump.path.size() > 60 || jump.distance < 0) std::abort();
    }
}

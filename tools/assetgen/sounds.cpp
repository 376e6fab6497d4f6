#include "tools/assetgen/assetgen.h"

std::vector<Sound> SynthesiseAllSounds() {
    return {};
}

#include "tools/assetgen/assetgen.h"

void PaintButtons(std::vector<TextureEntry>& out) {}

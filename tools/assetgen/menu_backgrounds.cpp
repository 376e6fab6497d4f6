#include "tools/assetgen/assetgen.h"

void PaintMenuBackgrounds(std::vector<TextureEntry>& out) {}

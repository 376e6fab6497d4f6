#include "tools/assetgen/assetgen.h"

void PaintTitles(std::vector<TextureEntry>& out) {}

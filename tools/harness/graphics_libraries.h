// SPDX-License-Identifier: GPL-3.0-or-later
// The tools and tests keep the graphics libraries as the game does (see the platform header).
#pragma once

#include "platform/graphics_libraries.h"

// SPDX-License-Identifier: GPL-3.0-or-later
// The feedback tracer of the scene tests, linked into this program too.
#include "tests/scene/gl_trace.cpp"

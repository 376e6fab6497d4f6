// SPDX-License-Identifier: GPL-3.0-or-later
// Program state by name, for scripted runs: conditions in scripts and CSV columns.
#pragma once

#include <string>
#include <vector>

// The value of a named variable (flags read as 0 or 1); false when the name is unknown.
bool ReadStateValue(const std::string& name, double& value);

// Sets a named variable; false when the name is unknown or only derived.
bool WriteStateValue(const std::string& name, double value);

// Every name ReadStateValue knows, in a fixed order.
std::vector<std::string> StateValueNames();

// SPDX-License-Identifier: GPL-3.0-or-later
// Running the asset generator from tests: the run folder the build filled, and fresh runs
// into scratch folders.
#pragma once

#include <string>
#include <vector>

// The folder the build painted the assets into (the game's run folder).
std::string RunFolder();

// A new empty folder under the system's temporary folder.
std::string NewScratchFolder(const char* tag);

// Runs the generator into folder, with an option before it if given; true when it exits
// with success.
bool RunAssetgen(const std::string& folder, const char* option = nullptr);

// Every regular file under folder, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const std::string& folder);

// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP request, blocking, for the game's online worker thread (never the frame's
// thread). libcurl on Linux, the system's WinHTTP on Windows.
#pragma once

#include <atomic>
#include <string>

struct HttpReply {
    int status = 0;     // the server's status; 0 when no answer came
    std::string body;   // at most a few megabytes are kept
    std::string error;  // why no answer came
};

// method "GET" or "POST"; bearer, when given, goes in Authorization; body and contentType
// only for POST. Gives up after timeoutSeconds, or soon after cancel becomes true.
HttpReply PlatformHttpRequest(const char* method, const std::string& url, const std::string& bearer,
                              const std::string& contentType, const std::string& body,
                              int timeoutSeconds, const std::atomic<bool>* cancel);

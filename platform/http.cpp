// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/http.h"

#ifndef _WIN32

#include <curl/curl.h>

namespace {

constexpr size_t kMostBodyBytes = 8 * 1024 * 1024;

// libcurl hands over the answer in blocks and takes any return other than the block's byte count
// as an error. With 8,380,000 bytes kept, a block of 16,384 would pass the limit of 8,388,608, so
// nothing is appended and 0 goes back; the transfer then fails and PlatformHttpRequest drops what
// was kept so far.
size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    std::string& body = *static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body.size() + bytes > kMostBodyBytes) return 0;  // ends the transfer
    body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes libcurl abort the transfer, which curl_easy_perform then reports as
// an error. With a null cancel the request can only finish, fail or time out.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::atomic<bool>* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

bool CurlReady() {
    // The static makes the global start-up run once, even when several threads arrive together. A
    // failure is remembered too, so later requests fail without trying again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

HttpReply PlatformHttpRequest(const char* method, const std::string& url, const std::string& bearer,
                              const std::string& contentType, const std::string& body,
                              int timeoutSeconds, const std::atomic<bool>* cancel) {
    HttpReply reply;
    CURL* curl = CurlReady() ? curl_easy_init() : nullptr;
    if (curl == nullptr) {
        reply.error = "the network library did not start";
        return reply;
    }
    // Stays null when neither header is wanted. curl_slist_append copies the text, but the list
    // itself is read during the transfer and may be freed only after it.
    curl_slist* headers = nullptr;
    const std::string authorization = "Authorization: Bearer " + bearer;
    const std::string type = "Content-Type: " + contentType;
    if (!bearer.empty()) headers = curl_slist_append(headers, authorization.c_str());
    if (!contentType.empty()) headers = curl_slist_append(headers, type.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Any other scheme libcurl knows, such as file, ends in an error.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Connecting counts towards the whole timeout below: with timeoutSeconds 3, the request ends
    // after 3 seconds even while still connecting.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // Progress calls are off by default; without this CheckCancel would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    if (std::string(method) == "POST") {
        // libcurl keeps this pointer without copying, so body must outlive the transfer. The
        // explicit size lets it hold zero bytes. Any method but "POST" skips this and goes out as
        // libcurl's default, GET.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    // An answer such as 404 also counts as a success here: its status and body are kept and error
    // stays empty.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
    } else {
        reply.error = curl_easy_strerror(result);
        // Part of an answer may have arrived before the failure; the caller gets none of it, and
        // status stays 0.
        reply.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

#else

// Windows: the system's WinHTTP. The game keeps windows.h out of everything but this file.
#undef APIENTRY
#undef CALLBACK
#undef WINGDIAPI
#include <windows.h>
#include <winhttp.h>

#include <vector>

namespace {

constexpr size_t kMostBodyBytes = 8 * 1024 * 1024;

std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    // The first call only measures, the second fills. The size is passed without a terminator, so
    // length counts none: "é" is two bytes in and one wide character out.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// Closes whatever was opened, on every return, in the reverse order of opening; handles never
// reached are null and skipped.
struct Handles {
    HINTERNET session = nullptr, connection = nullptr, request = nullptr;
    ~Handles() {
        if (request) WinHttpCloseHandle(request);
        if (connection) WinHttpCloseHandle(connection);
        if (session) WinHttpCloseHandle(session);
    }
};

// Reads the thread's last error, so it must be called before any other system call can replace it.
std::string Failure(const char* step) {
    return std::string(step) + " failed (WinHTTP error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

HttpReply PlatformHttpRequest(const char* method, const std::string& url, const std::string& bearer,
                              const std::string& contentType, const std::string& body,
                              int timeoutSeconds, const std::atomic<bool>* cancel) {
    HttpReply reply;
    const std::wstring wideUrl = Wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // WinHTTP copies host and path here with their terminators; a part too long for its buffer
    // makes the split below fail.
    wchar_t host[256] = {}, path[2048] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = 256;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 2048;
    parts.dwExtraInfoLength = 1;  // the query stays with the path
    if (!WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts)) {
        reply.error = "the server address is not a URL";
        return reply;
    }
    std::wstring object = path;
    // The extra part points into wideUrl and is added by length: "/top?n=3" is split into "/top"
    // and "?n=3" and joined again here.
    if (parts.lpszExtraInfo != nullptr) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    Handles h;
    h.session = WinHttpOpen(L"Valtrand", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, 0);
    // The comma sets the error first and then returns reply; the handles close only after that, so
    // they cannot change the error code.
    if (h.session == nullptr) return reply.error = Failure("opening"), reply;
    const int ms = timeoutSeconds * 1000;
    // In order: name lookup, connecting, sending and receiving, in milliseconds.
    WinHttpSetTimeouts(h.session, 5000, 5000, ms, ms);
    h.connection = WinHttpConnect(h.session, host, parts.nPort, 0);
    if (h.connection == nullptr) return reply.error = Failure("connecting"), reply;
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    h.request = WinHttpOpenRequest(h.connection, Wide(method).c_str(), object.c_str(), nullptr,
                                   WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure);
    if (h.request == nullptr) return reply.error = Failure("the request"), reply;
    std::wstring headers;
    if (!bearer.empty()) headers += L"Authorization: Bearer " + Wide(bearer) + L"\r\n";
    if (!contentType.empty()) headers += L"Content-Type: " + Wide(contentType) + L"\r\n";
    const bool post = std::string(method) == "POST";
    // The length of -1 tells WinHTTP to measure the headers by their terminator. The body's size
    // is given twice, as the part sent now and as the total, because it all goes in this call.
    if (!WinHttpSendRequest(h.request,
                            headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            static_cast<DWORD>(-1L),
                            post ? const_cast<char*>(body.data()) : WINHTTP_NO_REQUEST_DATA,
                            post ? static_cast<DWORD>(body.size()) : 0,
                            post ? static_cast<DWORD>(body.size()) : 0, 0) ||
        !WinHttpReceiveResponse(h.request, nullptr)) {
        reply.error = Failure("sending");
        return reply;
    }
    DWORD status = 0, size = sizeof status;
    WinHttpQueryHeaders(h.request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    std::vector<char> chunk(16384);
    DWORD got = 0;
    while (WinHttpReadData(h.request, chunk.data(), static_cast<DWORD>(chunk.size()), &got) &&
           got > 0) {
        // Checked before each chunk is added. Status is set only after the loop, so an answer cut
        // off here reports 0.
        if ((cancel != nullptr && cancel->load()) || reply.body.size() + got > kMostBodyBytes) {
            reply.error = "the answer was cut off";
            reply.body.clear();
            return reply;
        }
        reply.body.append(chunk.data(), got);
    }
    reply.status = static_cast<int>(status);
    return reply;
}

#endif

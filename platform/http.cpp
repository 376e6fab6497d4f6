#include "platform/http.h"

#ifndef _WIN32

#include <curl/curl.h>

namespace {

constexpr size_t kMostBodyBytes = 8 * 1024 * 1024;

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    std::string& body = *static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body.size() + bytes > kMostBodyBytes) return 0;  // ends the transfer
    body.append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::atomic<bool>* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

bool CurlReady() {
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
    curl_slist* headers = nullptr;
    const std::string authorization = "Authorization: Bearer " + bearer;
    const std::string type = "Content-Type: " + contentType;
    if (!bearer.empty()) headers = curl_slist_append(headers, authorization.c_str());
    if (!contentType.empty()) headers = curl_slist_append(headers, type.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    if (std::string(method) == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
    } else {
        reply.error = curl_easy_strerror(result);
        reply.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

#else

HttpReply PlatformHttpRequest(const char*, const std::string&, const std::string&,
                              const std::string&, const std::string&, int,
                              const std::atomic<bool>*) {
    HttpReply reply;
    reply.error = "online play is not in the Windows build yet";
    return reply;
}

#endif

#pragma once
// libcurl, opened on first use rather than linked: the library and the two dozen it pulls in
// (TLS, Kerberos, LDAP…) cost the program's start-up nothing until it makes its first transfer.
#include <curl/curl.h>

namespace media {

class CurlLibrary {
public:
    // The opened library with every function resolved and curl_global_init done; null when it
    // cannot be opened or lacks a function. Opened once, kept open.
    static const CurlLibrary* get();

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

private:
    CurlLibrary() = default;
    bool open();
};

}  // namespace media

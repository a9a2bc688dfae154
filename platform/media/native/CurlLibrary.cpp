/*
 * Loads libcurl at run time and fills a table of function pointers for the transfer code to call
 * through. The first get() does the loading and its result, table or null, is kept for the life of
 * the process, so a failed load is not tried again.
 */
#include "CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace media {

const CurlLibrary* CurlLibrary::get() {
    static const CurlLibrary* library = [] {
        auto* made = new CurlLibrary();
        if (made->open()) return static_cast<const CurlLibrary*>(made);
        delete made;
        return static_cast<const CurlLibrary*>(nullptr);
    }();
    return library;
}

bool CurlLibrary::open() {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    bool complete = true;
    auto resolve = [&](auto& slot, const char* name) {
        // The cast takes its type from the slot, so each pointer's signature in the header has to
        // match libcurl's own.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
        if (!slot) complete = false;
    };
    resolve(global_init, "curl_global_init");
    resolve(easy_init, "curl_easy_init");
    resolve(easy_setopt, "curl_easy_setopt");
    resolve(easy_getinfo, "curl_easy_getinfo");
    resolve(easy_cleanup, "curl_easy_cleanup");
    resolve(easy_strerror, "curl_easy_strerror");
    resolve(multi_init, "curl_multi_init");
    resolve(multi_add_handle, "curl_multi_add_handle");
    resolve(multi_remove_handle, "curl_multi_remove_handle");
    resolve(multi_perform, "curl_multi_perform");
    resolve(multi_info_read, "curl_multi_info_read");
    resolve(slist_append, "curl_slist_append");
    resolve(slist_free_all, "curl_slist_free_all");
    if (!complete) return false;
    // Runs last, because it calls through a pointer resolved above.
    return global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace media

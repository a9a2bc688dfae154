/*
 * Runs HTTP transfers on one shared libcurl multi handle. start() turns a request object into a
 * configured easy handle and registers it; process() then drives the running handles, during which
 * libcurl calls onHeader and onBody to fill the transfer, and finish() records the outcome. The
 * running map holds a reference to each transfer until it ends, since libcurl keeps raw pointers
 * into the object. The easy handle outlives the transfer's run, so status, length and cookies can
 * still be read from it afterwards.
 */
#include "CurlTransfer.h"

#include <map>

#include "CurlLibrary.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Bytes.h"

namespace media {

namespace {
// The multi handle (made with the first transfer) and its transfers; every call holds the lock.
struct Multi {
    std::mutex lock;
    const CurlLibrary* curl = nullptr;
    CURLM* handle = nullptr;
    std::map<CURL*, runtime::Ref<CurlTransfer>> running;  // until each ends
    std::string certificateFile;
};

Multi& multi() {
    // Allocated once and not deleted, so no destructor runs at exit while transfers are still
    // registered.
    static Multi* m = new Multi;
    return *m;
}

std::string text(runtime::Object& o, std::string_view name) {
    runtime::Value v = o.getField(name);
    return v.isNull() ? std::string() : v.toText();
}
}  // namespace

runtime::Ref<CurlTransfer> CurlTransfer::start(runtime::Object& request) {
    std::string url = text(request, "url");
    if (url.empty()) return nullptr;
    Multi& m = multi();
    std::lock_guard<std::mutex> guard(m.lock);
    // Done once. If multi_init fails, curl is already set, so later calls skip this block and stop
    // at the handle check below.
    if (!m.curl) {
        m.curl = CurlLibrary::get();
        if (!m.curl) return nullptr;
        m.handle = m.curl->multi_init();
    }
    if (!m.handle) return nullptr;
    const CurlLibrary& c = *m.curl;
    auto t = runtime::Ref<CurlTransfer>::adopt(new CurlTransfer());
    // Set before easy_, because the destructor cleans up through curl_ on each early return below.
    t->curl_ = m.curl;
    t->easy_ = c.easy_init();
    if (!t->easy_) return nullptr;
    CURL* e = t->easy_;

    std::string method = text(request, "method");
    if (method.empty()) method = "GET";
    runtime::Value body = request.getField("__bytes");
    if (auto* bytes = body.as<runtime::Bytes>()) {
        std::vector<uint8_t> data = bytes->data();
        t->postBody_.assign(data.begin(), data.end());
    }
    // A GET carries its bytes in the query: "page" with "q=1" becomes "page?q=1", and "page?x=1"
    // becomes "page?x=1&q=1". Clearing the body keeps it from being sent twice.
    if (method == "GET" && !t->postBody_.empty()) {
        url += (url.find('?') == std::string::npos ? "?" : "&") + t->postBody_;
        t->postBody_.clear();
    }
    // libcurl copies string options, so locals such as url may go out of scope; CURLOPT_POSTFIELDS
    // below is the exception.
    c.easy_setopt(e, CURLOPT_URL, url.c_str());
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have their own protocol list, separate from the one for the first URL.
    c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which do not mix with a program of
    // several threads.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer_);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    c.easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    c.easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.getField("followRedirects").toBool() ? 1L : 0L);
    c.easy_setopt(e, CURLOPT_MAXREDIRS, 20L);
    c.easy_setopt(e, CURLOPT_VERBOSE, request.getField("verbose").toBool() ? 1L : 0L);
    c.easy_setopt(e, CURLOPT_COOKIEFILE, "");  // keeps the cookies of this transfer
    if (std::string agent = text(request, "userAgent"); !agent.empty()) c.easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    if (std::string cookies = text(request, "cookieString"); !cookies.empty()) c.easy_setopt(e, CURLOPT_COOKIE, cookies.c_str());
    // authType is a set of bits: 5 is 1 + 4 and offers Basic and Negotiate, from which libcurl
    // chooses. Bits above 16 add nothing to the mask.
    if (int auth = request.getField("authType").toInt(); auth != 0) {
        long mask = 0;
        if (auth & 1) mask |= CURLAUTH_BASIC;
        if (auth & 2) mask |= CURLAUTH_DIGEST;
        if (auth & 4) mask |= CURLAUTH_NEGOTIATE;
        if (auth & 8) mask |= CURLAUTH_NTLM;
        if (auth & 16) mask |= CURLAUTH_DIGEST_IE;
        c.easy_setopt(e, CURLOPT_HTTPAUTH, mask);
        std::string credentials = text(request, "credentials");
        c.easy_setopt(e, CURLOPT_USERPWD, credentials.c_str());
    }
    if (!m.certificateFile.empty()) c.easy_setopt(e, CURLOPT_CAINFO, m.certificateFile.c_str());

    if (method == "POST") {
        c.easy_setopt(e, CURLOPT_POST, 1L);
    } else if (method == "HEAD") {
        c.easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
        c.easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // A POST sets its body even when empty, since libcurl would otherwise ask a read callback for
    // the data. Other methods, such as PUT, do so only when there are bytes; the custom request
    // name set above then replaces the POST verb.
    if (method != "GET" && method != "HEAD" && (method == "POST" || !t->postBody_.empty())) {
        // The size is given explicitly because the body may contain zero bytes. libcurl does not
        // copy the data, so it lives in postBody_ and must not change while the transfer runs.
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody_.size()));
        c.easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody_.data());
        if (std::string type = text(request, "contentType"); !type.empty())
            t->requestHeaders_ = c.slist_append(t->requestHeaders_, ("Content-Type: " + type).c_str());
    }
    runtime::Value headerList = request.getField("requestHeaders");
    if (auto* list = headerList.as<runtime::Array>()) {
        for (const runtime::Value& h : list->items) {
            runtime::Object* header = h.object();
            if (!header) continue;
            std::string name = text(*header, "name");
            // A line break in a name or value would start another header line: the value "1\r\nB:
            // 2" would add a header B. Such entries are left out and the rest of the list is still
            // used.
            if (name.empty() || name.find_first_of("\r\n:") != std::string::npos) continue;
            std::string value = text(*header, "value");
            if (value.find_first_of("\r\n") != std::string::npos) continue;
            t->requestHeaders_ = c.slist_append(t->requestHeaders_, (name + ": " + value).c_str());
        }
    }
    // libcurl keeps the list by pointer, so it is freed only in the destructor.
    if (t->requestHeaders_) c.easy_setopt(e, CURLOPT_HTTPHEADER, t->requestHeaders_);

    // On failure the last reference goes with t, and its destructor frees the easy handle and
    // header list.
    if (c.multi_add_handle(m.handle, e) != CURLM_OK) return nullptr;
    m.running[e] = t;
    return t;
}

void CurlTransfer::process() {
    Multi& m = multi();
    std::vector<runtime::Ref<CurlTransfer>> done;  // released after the lock
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (!m.handle || m.running.empty()) return;
        int active = 0;
        // Both callbacks run inside this call, on this thread and with the lock held, so they must
        // not call start() or process().
        m.curl->multi_perform(m.handle, &active);
        int left = 0;
        while (CURLMsg* msg = m.curl->multi_info_read(m.handle, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = m.running.find(msg->easy_handle);
            if (it == m.running.end()) continue;
            // The result is read before the handle is removed, because the message is no longer
            // valid after that.
            it->second->finish(msg->data.result);
            // An easy handle must leave the multi handle before its cleanup, which may follow as
            // soon as the reference in done is dropped.
            m.curl->multi_remove_handle(m.handle, msg->easy_handle);
            done.push_back(std::move(it->second));
            m.running.erase(it);
        }
    }
}

void CurlTransfer::setCertificateFile(const std::string& path) {
    Multi& m = multi();
    std::lock_guard<std::mutex> guard(m.lock);
    m.certificateFile = path;
}

CurlTransfer::~CurlTransfer() {
    // The easy handle goes first, as it still refers to the header list.
    if (easy_) curl_->easy_cleanup(easy_);
    if (requestHeaders_) curl_->slist_free_all(requestHeaders_);
}

void CurlTransfer::finish(CURLcode result) {
    // This is the transport's result, not the server's: a 404 with its page also ends as COMPLETE,
    // and statusCode() tells them apart.
    if (result == CURLE_OK) {
        state_ = COMPLETE;
        return;
    }
    state_ = ERROR;
    // libcurl does not fill the buffer for each error, so an empty one falls back to the general
    // text for the code.
    error_ = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_->easy_strerror(result));
}

int64_t CurlTransfer::bytesTotal() const {
    // Stays -1 when the server has not given a length.
    curl_off_t length = -1;
    if (curl_->easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length;
}

int CurlTransfer::statusCode() const {
    // Remains 0 until a response status has arrived.
    long code = 0;
    curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
}

std::vector<std::string> CurlTransfer::cookies() const {
    std::vector<std::string> out;
    curl_slist* list = nullptr;
    if (curl_->easy_getinfo(easy_, CURLINFO_COOKIELIST, &list) != CURLE_OK) return out;
    for (curl_slist* c = list; c; c = c->next) out.emplace_back(c->data);
    // libcurl hands this list over to the caller, so it is freed here once its strings are copied.
    curl_->slist_free_all(list);
    return out;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    t->body_.insert(t->body_.end(), data, data + size * count);
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    // The data is not zero-terminated, so the length has to be passed.
    std::string line(data, size * count);
    // A status line starts a new response (after a redirect or a 100 Continue): only the last
    // response's headers are kept.
    if (line.compare(0, 5, "HTTP/") == 0) {
        t->headers_.clear();
    } else if (line.find(':') != std::string::npos) {
        // Brings line ends to one form: "A: b\n" becomes "A: b\r\n". Lines without a colon, such
        // as the blank one that ends the headers, are not kept.
        if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            line += "\r\n";
        }
        t->headers_.push_back(std::move(line));
    }
    return size * count;
}

}  // namespace media

/*
 * Runs HTTP transfers on one background thread around a libcurl multi handle. start() wraps a
 * request in a Transfer and puts it on a mutex-guarded list; run() takes that list, configures an
 * easy handle for each entry, drives them together and passes each result to finish(), which calls
 * the caller's callback. The thread starts with the first accepted request and ends at shutdown,
 * and it has to be joined before the multi handle is cleaned up. The running transfers are local
 * to the thread, so they need no lock.
 */
#include "engine/net/WebClient.h"

#include "engine/net/CurlGlobal.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rm {
namespace {

constexpr int kPollMs = 100; // how long an abort can go unnoticed while a transfer sits idle

WebResponse failure(std::string error) {
    WebResponse r;
    r.result = WebResult::ConnectionError;
    r.error = std::move(error);
    return r;
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // libcurl hands over header lines with their CR LF still attached.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

// One request on the network thread, with everything libcurl reads from or writes into.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    WebClient::Finished finished;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    WebResponse response;
    std::string reason; // the status line's reason phrase ("Internal Server Error")
    // libcurl writes here while the transfer runs, so the buffer must live as long as the handle.
    // If it stays empty, outcome() falls back to the generic text for the code.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The list is freed after the handle that points to it. A handle that was added to the multi
    // must already have been removed, which drop() does.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headerList)
            curl_slist_free_all(headerList);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tested before appending: with a limit of 1000 and 900 bytes held, a chunk of 100 is kept,
    // while one of 101 stops the transfer.
    if (t->response.body.size() + n > t->request->maxResponseBytes()) {
        t->tooLarge = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    t->response.body.append(data, n);
    return n;
}

// Called once per header line. Returning anything but n would fail the transfer, so lines that are
// not understood are skipped instead.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or a "100 Continue"): only the last one counts.
        t->response.headers.clear();
        t->reason.clear();
        // In "HTTP/1.1 404 Not Found" the second space is at index 12, which leaves "Not Found".
        // Without a second space the reason stays empty.
        size_t first = line.find(' ');
        size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        if (second != std::string_view::npos)
            t->reason = trim(line.substr(second + 1));
        return n;
    }
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        // An old-style folded line continues the previous header.
        if (!t->response.headers.empty())
            t->response.headers.back().second += " " + trim(line);
        return n;
    }
    // Splits at the first colon, so "X: a:b" gives "X" and "a:b". The blank line that closes the
    // headers has no colon and is skipped. Repeated names stay separate entries.
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

// A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which outcome()
// turns into "Request aborted".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->request->abortRequested() ? 1 : 0;
}

// Returns "" or why the handle could not be set up.
std::string configure(Transfer& t) {
    const WebRequest& r = *t.request;
    t.easy = curl_easy_init();
    if (!t.easy)
        return "Could not create a transfer";
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url().c_str());
    // Transfers run off the main thread, where libcurl's signal-based timeouts must not be used.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Only the web: a settings file pointing at file:// or the like must not reach further.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Rustmere");
    // To libcurl a total timeout of 0 means no limit, while a connect timeout of 0 means its
    // built-in default.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(r.timeout().count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(r.connectTimeout().count()));
    // Do not wait for a name lookup to finish when the transfer is dropped at shutdown.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    // This address stays valid while ownership moves between vectors, because they hold
    // unique_ptrs and the Transfer itself stays in place.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // libcurl calls the progress function only when NOPROGRESS is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Lets run() get back from a finished easy handle to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

    switch (r.method()) {
    case WebRequest::Method::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case WebRequest::Method::Post:
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The request outlives the transfer (the transfer holds it), so no copy is needed.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body().size()));
        // libcurl keeps this pointer without copying. The explicit size lets a body with zero
        // bytes in it go out whole.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body().c_str());
        break;
    case WebRequest::Method::Delete:
        // POSTFIELDS alone would make this a POST; the custom method word keeps it a DELETE.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
        if (!r.body().empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body().size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body().c_str());
        }
        break;
    }

    // No "Expect: 100-continue" pause before larger bodies: our servers answer at once.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (auto& [name, value] : r.headers()) {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the old list is left intact and still held by t.headerList, so the destructor
        // frees it.
        curl_slist* next = curl_slist_append(t.headerList, line.c_str());
        if (!next)
            return "Out of memory for the request headers";
        t.headerList = next;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return {};
}

// An HTTP error is still a completed transfer: a 404 arrives with CURLE_OK and becomes a
// ProtocolError that keeps its headers and body. When the transfer itself fails, the partial
// response is discarded.
WebResponse outcome(Transfer& t, CURLcode code) {
    WebResponse r = std::move(t.response);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        if (status >= 400) {
            r.result = WebResult::ProtocolError;
            r.error = "HTTP " + std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason);
        } else {
            r.result = WebResult::Success;
        }
        return r;
    }
    // Tested ahead of the code, which would only say that writing failed.
    if (t.tooLarge)
        return failure("Response larger than " + std::to_string(t.request->maxResponseBytes()) + " bytes");
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return failure("Request aborted");
    return failure(t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code)));
}

} // namespace

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::unique_ptr<Transfer>> incoming; // guarded by mutex
    bool stopping = false;                           // guarded by mutex
    bool threadStarted = false;                      // guarded by mutex
    // Raised by start() and lowered by finish(), often on different threads, and read without the
    // mutex.
    std::atomic<size_t> activeCount{0};

    void run();
    // Takes ownership, so a transfer cannot be reported twice. The count drops before the callback
    // runs, so active() no longer includes this request there.
    void finish(std::unique_ptr<Transfer> t, WebResponse r) {
        WebClient::Finished f = std::move(t->finished);
        t.reset(); // release the curl handle before reporting, so nothing of it outlives us
        activeCount.fetch_sub(1);
        if (f)
            f(std::move(r));
    }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    net::ensureCurlGlobal();
    impl_->multi = curl_multi_init();
}

WebClient::~WebClient() {
    shutdown();
    if (impl_->multi)
        curl_multi_cleanup(impl_->multi);
}

WebClient& WebClient::shared() {
    static WebClient client;
    return client;
}

size_t WebClient::active() const {
    return impl_->activeCount.load();
}

void WebClient::start(std::shared_ptr<WebRequest> request, Finished finished) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->finished = std::move(finished);
    // Counted before the thread can see the transfer; otherwise finish() could lower the counter
    // first and wrap it below zero.
    impl_->activeCount.fetch_add(1);
    {
        std::unique_lock lock(impl_->mutex);
        if (!impl_->stopping && impl_->multi) {
            impl_->incoming.push_back(std::move(t));
            // Checked under the mutex, so two simultaneous first calls cannot start two threads.
            if (!impl_->threadStarted) {
                impl_->threadStarted = true;
                impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
            }
        }
    }
    // Still set only if the transfer was refused, since an accepted one was moved out. The
    // callback runs here after the lock is released.
    if (t) {
        impl_->finish(std::move(t), failure("The web client is shut down"));
        return;
    }
    // The thread may be asleep in either of two places: on the condition variable when nothing is
    // running, or in curl_multi_poll when something is. Both get a signal.
    impl_->wake.notify_one();
    curl_multi_wakeup(impl_->multi);
}

void WebClient::shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so the thread cannot test its wait condition and then fall asleep
        // past the notify.
        impl_->stopping = true;
    }
    impl_->wake.notify_one();
    if (impl_->multi)
        curl_multi_wakeup(impl_->multi);
    // False if no request ever started the thread or an earlier call already joined it.
    if (impl_->thread.joinable())
        impl_->thread.join();
}

void WebClient::Impl::run() {
    std::vector<std::unique_ptr<Transfer>> running;
    // The handle has to leave the multi before finish() destroys the Transfer and cleans it up.
    auto drop = [&](Transfer* t, WebResponse r) {
        curl_multi_remove_handle(multi, t->easy);
        auto it = std::find_if(running.begin(), running.end(), [&](auto& p) { return p.get() == t; });
        std::unique_ptr<Transfer> owned = std::move(*it);
        running.erase(it);
        finish(std::move(owned), std::move(r));
    };

    while (true) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        bool stop;
        {
            std::unique_lock lock(mutex);
            if (running.empty())
                wake.wait(lock, [&] { return stopping || !incoming.empty(); });
            // Swapping keeps the lock short: set-up and callbacks run without it, so a callback
            // can call start() without deadlock.
            fresh.swap(incoming);
            stop = stopping;
        }
        for (auto& t : fresh) {
            std::string problem = configure(*t);
            if (problem.empty() && curl_multi_add_handle(multi, t->easy) != CURLM_OK)
                problem = "Could not start";
            if (!problem.empty()) {
                finish(std::move(t), failure(problem));
                continue;
            }
            running.push_back(std::move(t));
        }
        // Requests taken in this same round are in `running` too, so they also get their callback.
        // start() refuses new ones once `stopping` is set, so none are left in `incoming`.
        if (stop) {
            while (!running.empty())
                drop(running.back().get(), failure("Request aborted"));
            return;
        }
        // Aborts asked for while a transfer sits waiting for the server.
        for (size_t i = running.size(); i-- > 0;)
            if (running[i]->request->abortRequested())
                drop(running[i].get(), failure("Request aborted"));

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The message belongs to libcurl and is invalid once its handle is removed, so the
            // code is copied before drop().
            CURLcode code = msg->data.result;
            drop(t, outcome(*t, code));
        }
        // With nothing running, the next round waits on the condition variable instead.
        if (!running.empty())
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
}

} // namespace rm

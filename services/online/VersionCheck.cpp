/*
 * Fetches the manifest once and compares its number with this build's, keeping the progress in
 * result_. CheckVersion moves it from NotRun to Off or Checking, and Answered then ends in Failed,
 * Newer or UpToDate. Nothing here sets it back to NotRun, so a failed check is not tried again.
 * The public fields have to be set before CheckVersion, except onNewerVersion, which is read only
 * when the answer is handled.
 */
#include "services/online/VersionCheck.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/Scene.h"
#include "services/online/ServerInfo.h"

#include <string_view>

namespace rm {

namespace {

// An answer is logged, but no more of it than fits a line.
constexpr std::size_t kLoggedChars = 200;

// The count is cut to the text's length by substr, so a short answer passes whole. The result
// points into the caller's text and must not outlive it.
std::string_view Clipped(std::string_view text) {
    return text.substr(0, kLoggedChars);
}

} // namespace

const char* VersionCheck::ResultName(Result r) {
    switch (r) {
    case Result::NotRun:
        return "notRun";
    case Result::Off:
        return "off";
    case Result::Checking:
        return "checking";
    case Result::UpToDate:
        return "upToDate";
    case Result::Newer:
        return "newer";
    case Result::Failed:
        return "failed";
    }
    return "?";
}

void VersionCheck::CheckVersion() {
    if (result_ != Result::NotRun) {
        log::debug("Version check: already {} this run", ResultName(result_));
        return;
    }
    if (manifestUrl.empty()) {
        result_ = Result::Off;
        log::info("Version check: no manifest address is set; not checking for a newer version");
        return;
    }
    result_ = Result::Checking;
    auto request = WebRequest::get(manifestUrl);
    request->setTimeout(timeout).setConnectTimeout(kConnectTimeout).setMaxResponseBytes(kMaxAnswerBytes);
    // The callback keeps its own copy of the request pointer, because Answered reads the response
    // through the request and not from the parameter.
    WebRequests::attach(scene()).send(request, this,
                                      [this, request](const WebResponse&) { Answered(*request); });
}

void VersionCheck::Answered(const WebRequest& request) {
    const WebResponse& r = request.response();
    if (!r.ok()) {
        result_ = Result::Failed;
        log::warn("Version check: {}", r.error.empty() ? toString(r.result) : r.error);
        return;
    }
    if (r.body.empty()) {
        result_ = Result::Failed;
        log::warn("Version check: the manifest came back empty");
        return;
    }
    log::info("Version check: {}", Clipped(r.body));
    const ServerInfo info = ServerInfo::CreateFromJSON(r.body);
    if (!info.problem.empty()) {
        result_ = Result::Failed;
        log::warn("Version check: {}; no update is offered", info.problem);
        return;
    }
    published_ = info.v;
    // Strictly greater: with thisVersion 7, a manifest saying 7 or 6 ends as UpToDate and 8 as
    // Newer.
    if (info.v > thisVersion) {
        result_ = Result::Newer;
        log::info("Version check: version {} is out (this is {}); asking the player to update", info.v,
                  thisVersion);
        // result_ and published_ are already set here, so the callback can read the outcome from
        // this component.
        if (onNewerVersion)
            onNewerVersion();
        return;
    }
    result_ = Result::UpToDate;
}

} // namespace rm

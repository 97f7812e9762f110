/*
 * Posts one form to the backend for each store or retrieve and deals with the answer in a
 * callback. The bearer header is built when the request is made, so a token set later does not
 * reach a request already sent. A failed retrieve returns early and leaves the text of the
 * previous one in retrieved_.
 */
#include "services/online/UserDataManager.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/Scene.h"
#include "services/online/OnlineRequests.h"
#include "services/online/UserData.h"

#include <utility>

namespace rm {

void UserDataManager::SetAuthToken(std::string token) {
    authToken = std::move(token);
}

void UserDataManager::StoreUserData(const std::string& userId, const std::string& data) {
    auto request = WebRequest::postForm(serverUrl + "/storeUserData", {{"userId", userId}, {"data", data}});
    request->setHeader("Authorization", Bearer());
    online::Bound(*request);
    WebRequests::attach(scene()).send(request, this, [](const WebResponse& r) {
        if (r.ok())
            log::info("User data stored successfully");
        else
            log::warn("Failed to store user data: {}", r.error);
    });
}

void UserDataManager::RetrieveUserData(const std::string& userId) {
    auto request = WebRequest::postForm(serverUrl + "/retrieveUserData", {{"userId", userId}});
    request->setHeader("Authorization", Bearer());
    online::Bound(*request);
    WebRequests::attach(scene()).send(request, this, [this](const WebResponse& r) {
        if (!r.ok()) {
            log::warn("Failed to retrieve user data: {}", r.error);
            return;
        }
        const UserData answer = UserData::FromJSON(r.body);
        // An ok answer without a text `data` member still overwrites retrieved_, with an empty
        // string, so emptiness alone does not tell that no retrieve has succeeded.
        retrieved_ = answer.data;
        // The player's text can be as long as an answer may be; the log keeps its start.
        log::info("User data retrieved: {}", excerpt(answer.data));
    });
}

} // namespace rm

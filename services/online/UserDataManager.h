#pragma once
// One text per player kept at the game's backend: stored and read back with the bearer token
// the sign-in brought. Both requests run in the background and only log how they ended. No
// game feature calls them yet; they are there for a cloud save.
#include "engine/scene/Component.h"

#include <string>

namespace rm {

class UserDataManager : public Component {
  public:
    // The backend's base address (the backendUrl setting), without a trailing slash.
    std::string serverUrl;

    // The bearer token for the requests; kept in memory only.
    void SetAuthToken(std::string token);
    bool HasAuthToken() const { return !authToken.empty(); }

    // POST serverUrl + "/storeUserData", the form fields userId and data, the bearer header.
    void StoreUserData(const std::string& userId, const std::string& data);
    // POST serverUrl + "/retrieveUserData", the form field userId, the bearer header; the
    // answer's data is logged.
    void RetrieveUserData(const std::string& userId);

    // What the last retrieve brought (empty before one succeeded).
    const std::string& retrievedData() const { return retrieved_; }

  private:
    std::string Bearer() const { return "Bearer " + authToken; }

    std::string authToken;
    std::string retrieved_;
};

} // namespace rm

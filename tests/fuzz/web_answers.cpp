// libFuzzer target: any bytes as an answer of the web services: the sign-in's token, the player's
// stored data and the version manifest. Each reader takes what it knows or reads the answer as
// empty (version 0, with its reason); never a crash or an exception.
#include "services/online/OnlineRequests.h"
#include "services/online/ServerInfo.h"
#include "services/online/UserData.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);

    // The sign-in's answer: its token, or nothing.
    const std::string token = rm::online::StringMember(answer, "token");
    if (token.size() > size)
        std::abort();

    const rm::UserData user = rm::UserData::FromJSON(answer);
    if (user.userId.size() + user.data.size() > size)
        std::abort();

    // A version read from the manifest has no problem; one that is not has a reason and is 0, so a
    // broken manifest never asks for an update.
    const rm::ServerInfo info = rm::ServerInfo::CreateFromJSON(answer);
    if (!info.problem.empty() && info.v != 0)
        std::abort();
    return 0;
}

#include "services/online/ServerInfo.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace rm {

ServerInfo ServerInfo::CreateFromJSON(std::string_view text) {
    ServerInfo info;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        info.problem = "the manifest is not JSON";
        return info;
    }
    if (!doc.is_object()) {
        info.problem = "the manifest is not a JSON object";
        return info;
    }
    const auto it = doc.find("v");
    if (it == doc.end() || it->is_null()) {
        info.problem = "the manifest has no v";
        return info;
    }
    if (it->is_number_integer()) {
        // Unsigned answers are tested before they are narrowed, so a huge one cannot wrap round.
        const bool fits =
            it->is_number_unsigned()
                ? it->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                : it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            info.problem = "the manifest's v is outside 32 bits";
            return info;
        }
        info.v = static_cast<std::int32_t>(it->get<std::int64_t>());
        return info;
    }
    info.problem = std::string("the manifest's v is not a whole number but ") + it->type_name();
    return info;
}

} // namespace rm

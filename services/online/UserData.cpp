/*
 * Fills each field by handing the whole answer text to StringMember again.
 */
#include "services/online/UserData.h"

#include "services/online/StringMember.h"

namespace rm {

UserData UserData::FromJSON(std::string_view text) {
    return {online::StringMember(text, "userId"), online::StringMember(text, "data")};
}

} // namespace rm

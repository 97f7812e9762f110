#pragma once
// What every request to the game's backend shares: how long it may take and how much of an
// answer is read, so that a slow or runaway server costs the game nothing but a log line.
#include "services/online/StringMember.h"

#include <chrono>
#include <cstddef>

namespace rm {
class WebRequest;
}

namespace rm::online {

inline constexpr std::chrono::milliseconds kTimeout{15000};
inline constexpr std::chrono::milliseconds kConnectTimeout{5000};
// The backend's answers are a token or one player's text; more than this is not an answer.
inline constexpr std::size_t kMaxAnswerBytes = 1u << 20;

// Sets the time limits and the answer cap on a backend request.
void Bound(WebRequest& request);

} // namespace rm::online

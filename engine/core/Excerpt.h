#pragma once
// A value quoted in an error or a log line: a damaged file can hold a 50 MB text where a short
// one belongs, and the message must stay one readable line. Control bytes are shown as \xNN
// (a NUL would end the printed message, a line feed would split it), and a long text is cut at
// `most` bytes, on a character boundary, with how long it really was.
#include <cstddef>
#include <string>
#include <string_view>

namespace rm {

inline constexpr std::size_t kExcerptBytes = 60;

// "abc" stays "abc"; 100000 x's become "xxx...x... (100000 bytes)".
std::string excerpt(std::string_view text, std::size_t most = kExcerptBytes);

} // namespace rm

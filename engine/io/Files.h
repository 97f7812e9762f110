#pragma once
// Whole-file reads and writes for saves, settings and packaged assets. Every failure throws an
// IoError naming the path and the operating system's reason.
//
// writeFileAtomic and copyFile never leave a half-written target: they write a temporary file
// beside it, flush it to disk and rename it over the target, so after a crash or a full disk
// the old file is still there, whole.
#include "engine/io/IoError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rm::io {

std::string readFile(const std::filesystem::path& path);
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

void writeFileAtomic(const std::filesystem::path& path, std::string_view data);
void writeFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& data);

// Replaces `to` with a copy of `from`, atomically as above. The copy gets fresh permissions
// (not the source's), so a read-only packaged file still gives a writable save.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// True when something exists at the path. A path that cannot be checked (a folder without
// search permission on the way, say) throws rather than reading as missing, so a caller never
// recreates a save it merely could not see.
bool exists(const std::filesystem::path& path);

} // namespace rm::io

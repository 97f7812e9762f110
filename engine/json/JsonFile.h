#pragma once
// JSON files: read with the file and the place of a syntax error in the message, written
// atomically (the old file stays whole if the write fails). Light to include: the json type
// is only forward-declared here.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace rm {

// Throws IoError when the file cannot be read, JsonError (source = the path) when it is not
// valid JSON.
nlohmann::json readJsonFile(const std::filesystem::path& path);
// The same, keeping members in the file's order.
nlohmann::ordered_json readJsonFileOrdered(const std::filesystem::path& path);

// Pretty-printed with `indent` spaces (compact when negative) and a final newline.
// Throws IoError or JsonError.
void writeJsonFile(const std::filesystem::path& path, const nlohmann::json& value, int indent = 2);
void writeJsonFile(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent = 2);

} // namespace rm

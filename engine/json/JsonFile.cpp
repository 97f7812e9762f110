/*
 * Joins whole-file reading and atomic writing to the JSON parser and printer, with the path as the
 * source name for errors.
 */
#include "engine/json/JsonFile.h"

#include "engine/io/Files.h"
#include "engine/json/Json.h"

namespace rm {

nlohmann::json readJsonFile(const std::filesystem::path& path) {
    return json::parse(io::readFile(path), path.string());
}

nlohmann::ordered_json readJsonFileOrdered(const std::filesystem::path& path) {
    return json::parseOrdered(io::readFile(path), path.string());
}

void writeJsonFile(const std::filesystem::path& path, const nlohmann::json& value, int indent) {
    // The text is complete before the file is touched, so a JsonError leaves the old one alone.
    io::writeFileAtomic(path, json::dump(value, indent, path.string()) + "\n");
}

void writeJsonFile(const std::filesystem::path& path, const nlohmann::ordered_json& value, int indent) {
    io::writeFileAtomic(path, json::dump(value, indent, path.string()) + "\n");
}

} // namespace rm

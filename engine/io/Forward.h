#pragma once
// Forward declarations of the file layer and the JSON helpers.
namespace rm {
class IoError;
class JsonError;
class Paths;
} // namespace rm

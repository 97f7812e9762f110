#pragma once
// Forward declarations of the web request facility, for headers that only pass these around.
namespace rm {
class MainThreadQueue;
class WebClient;
class WebRequest;
class WebRequests;
struct WebResponse;
struct WaitForRequest;
enum class WebResult;
} // namespace rm

#pragma once
// libcurl's process-wide set-up, done once before the first use, undone at exit after every
// WebClient is gone.
namespace rm::net {
void ensureCurlGlobal();
} // namespace rm::net

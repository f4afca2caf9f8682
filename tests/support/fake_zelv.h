#pragma once
// Runs tools/fake-zelv (built next to the test programs) on a fresh pipe path with a script
// (see tools/fake-zelv/script.h), and ends it when this goes.
#include <optional>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/test_paths.h"

namespace zelv::testing {

// An ok reply with a current service version and no links, for scripts.
inline const std::string FAKE_OK_REPLY =
    R"({"result":"ok","status":{"version":"0.2.13","state":"connected","server":"vpn.example.net:7400",)"
    R"("has_key":true,"mode":"speed","latency_ms":5,"tunnel_addr":"10.0.0.2","down_bps":1,"up_bps":2,"links":[]}})";

// A pipe path that nothing serves: a named pipe on Windows, a socket in `dir` on Linux.
std::string unused_pipe_path(const TempDir& dir);

class FakeZelv {
public:
    // Returns once the pipe accepts clients; a start that fails is a test failure. Without a
    // path it serves a fresh one; a service started again on an earlier one's path plays the
    // same service restarted (on Linux the earlier one's socket file must be gone).
    explicit FakeZelv(const std::string& script, const std::optional<std::string>& path = std::nullopt);
    const std::string& path() const { return path_; }
    // Every request line received so far, without its line feed.
    std::vector<std::string> requests() const;

private:
    TempDir dir_;
    std::string path_;
    std::filesystem::path log_;
    std::optional<platform::ChildProcess> process_;
};

}  // namespace zelv::testing

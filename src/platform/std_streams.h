#pragma once
// What this process's standard streams are connected to (helper programs of the tests
// report it).
namespace zelv::platform {

enum class StdStream { input, output, error };

// True when the stream is the null device.
bool standard_stream_is_null(StdStream stream);

}  // namespace zelv::platform

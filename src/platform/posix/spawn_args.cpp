#include "platform/posix/spawn_args.h"

#include "platform/path_text.h"
#include "platform/posix/system_error.h"

extern char** environ;

namespace zelv::platform {

Result<pid_t> spawn_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                            const SpawnActions& actions) {
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program.native());
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (rc != 0) return errno_error(rc, "starting " + path_text(program));
    return pid;
}

}  // namespace zelv::platform

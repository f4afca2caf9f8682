// Helper for the lock tests, driven through its standard input and output.
//   lock_holder hold FILE   prints "locked" and keeps the lock until its input ends (exit 0),
//                           or prints "refused" (exit 1)
//   lock_holder wait        prints "ready" and waits until its input ends (exit 0)
//   lock_holder probe FILE  probes the lock as the other program does, without pause, until
//                           its input ends; prints "probing" once started (exit 0)
#include <atomic>
#include <cstdio>
#include <string_view>
#include <thread>

#include "app/lock_probe.h"
#include "platform/file_lock.h"
#include "platform/path_text.h"

namespace {

void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

void wait_for_end_of_input() {
    while (std::fgetc(stdin) != EOF) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "hold" && argc == 3) {
        auto lock = zelv::platform::try_lock_file(zelv::platform::path_from_utf8(argv[2]));
        if (!lock) {
            say("refused");
            return 1;
        }
        say("locked");
        wait_for_end_of_input();
        return 0;
    }
    if (command == "probe" && argc == 3) {
        const auto file = zelv::platform::path_from_utf8(argv[2]);
        std::atomic<bool> stop{false};
        std::thread prober([&] {
            while (!stop) (void)zelv::lock_is_held(file);
        });
        say("probing");
        wait_for_end_of_input();
        stop = true;
        prober.join();
        return 0;
    }
    if (command == "wait") {
        say("ready");
        wait_for_end_of_input();
        return 0;
    }
    std::fprintf(stderr, "usage: lock_holder hold FILE | wait | probe FILE\n");
    return 2;
}

// stop_probe stop CODE TEXT     stops the program with TEXT and exit code CODE
// stop_probe throw CODE NAME    a thread named NAME (none when empty) throws a std::exception
// stop_probe throw-int CODE     an unnamed thread throws an int
// The thread's guard must end the program; if it does not within a minute, exit code 99.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/stop_program.h"
#include "platform/thread.h"

int main(int argc, char** argv) {
    using namespace zelv::platform;
    const std::string mode = argc > 1 ? argv[1] : "";
    const int code = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "stop" && argc == 4) stop_program(argv[3], code);
    if (mode == "throw" && argc == 4) {
        if (!spawn_thread(argv[3], [] { throw std::runtime_error("the body gave up"); }, code)) return 98;
    } else if (mode == "throw-int" && argc == 3) {
        if (!spawn_thread("", [] { throw 42; }, code)) return 98;
    } else {
        std::fprintf(stderr, "stop_probe: unknown request\n");
        return 2;
    }
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 99;
}

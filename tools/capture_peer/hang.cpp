// Never ends, for the tests of run_capture's time limit.
#include <chrono>
#include <thread>

int main() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

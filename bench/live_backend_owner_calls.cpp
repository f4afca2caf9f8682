// What the owner pays every frame or tick: take_status, service_state and pop_event on a
// live backend whose poll thread sits idle.
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/live_backend.h"

namespace {

using namespace zelv;

std::unique_ptr<LiveBackend> idle_backend() {
    PollSeams poll{[](const std::string&, const ServiceCommand&, SharedState&) {},
                   [](const std::string&) { return std::optional<std::string>(); },
                   ThreadStarter{system_threads(1).spawn, [](const std::string&) {}}};
    return start_live_backend(std::chrono::hours(1), LiveSeams{std::move(poll), InstallSystem{}});
}

void BM_OwnerCallsOnAnIdleBackend(benchmark::State& state) {
    auto backend = idle_backend();
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend->take_status());
        benchmark::DoNotOptimize(backend->service_state());
        benchmark::DoNotOptimize(backend->pop_event());
    }
}
BENCHMARK(BM_OwnerCallsOnAnIdleBackend);

}  // namespace

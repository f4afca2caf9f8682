#pragma once
// Fakes for the live backend: a service that records every exchange and holds back the
// kinds of command a test gates, threads the test can join, and an environment that
// counts its reads.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/live_backend.h"
#include "backend/pair_problem.h"
#include "backend/request_line.h"

namespace zelv::testing {

// Long enough never to run out on a slow machine; a wait that should end early fails the
// test instead of hanging it.
inline constexpr auto FAILSAFE = std::chrono::seconds(30);

template <class T>
std::size_t tag_of() {
    return ServiceCommand(T{}).index();
}

struct Call {
    std::string pipe_path;
    ServiceCommand command;
};

// Each exchange leaves a Status whose version is its number in start order (from 1), and
// an event: Paired for a pair command, a Problem with the command's word as slug for any
// other command but status.
class FakeService {
public:
    Exchange exchange() {
        return [this](const std::string& path, const ServiceCommand& command, SharedState& shared) {
            serve(path, command, shared);
        };
    }

    void hold(std::size_t tag) {
        std::lock_guard lock(mutex_);
        held_.insert(tag);
    }
    void open(std::size_t tag) {
        std::lock_guard lock(mutex_);
        held_.erase(tag);
        changed_.notify_all();
    }
    void open_all() {
        std::lock_guard lock(mutex_);
        held_.clear();
        changed_.notify_all();
    }

    // False when the condition did not come true within the fail-safe.
    bool wait_until(const std::function<bool(const std::vector<Call>& started, int finished)>& done) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, FAILSAFE, [&] { return done(started_, finished_); });
    }
    std::vector<Call> started() const {
        std::lock_guard lock(mutex_);
        return started_;
    }
    std::vector<std::string> started_words() const {
        std::vector<std::string> words;
        for (const Call& call : started()) words.emplace_back(command_word(call.command));
        return words;
    }

private:
    void serve(const std::string& path, const ServiceCommand& command, SharedState& shared) {
        std::size_t number = 0;
        {
            std::unique_lock lock(mutex_);
            started_.push_back({path, command});
            number = started_.size();
            changed_.notify_all();
            changed_.wait(lock, [&] { return held_.count(command.index()) == 0; });
        }
        std::optional<ServiceEvent> event;
        if (std::holds_alternative<command::Pair>(command)) {
            event = event::Paired{};
        } else if (!std::holds_alternative<command::Status>(command)) {
            event = event::Problem{problem_new(std::string(command_word(command)), "", "")};
        }
        Status status;
        status.version = std::to_string(number);
        shared.apply_outcome(ServiceReach::ready, std::move(status), std::move(event));
        std::lock_guard lock(mutex_);
        ++finished_;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::size_t> held_;
    std::vector<Call> started_;
    int finished_ = 0;
};

// Real threads that the test joins; `refuse` picks the names whose start fails.
class TestThreads {
public:
    explicit TestThreads(std::function<bool(const std::string& name)> refuse = nullptr) : refuse_(std::move(refuse)) {}
    TestThreads(const TestThreads&) = delete;
    TestThreads& operator=(const TestThreads&) = delete;
    ~TestThreads() { join_all(); }

    ThreadStarter starter() {
        return ThreadStarter{
            [this](const std::string& name, std::function<void()> body) -> Outcome {
                std::lock_guard lock(mutex_);
                names_.push_back(name);
                if (refuse_ && refuse_(name)) return Error::message("no threads left");
                threads_.emplace_back(std::move(body));
                return ok_outcome();
            },
            [this](const std::string& line) {
                std::lock_guard lock(mutex_);
                stops_.push_back(line);
            },
        };
    }

    // The first thread started, which is the poll thread.
    void join_first() {
        std::thread first;
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty() || joined_first_) return;
            first = std::move(threads_.front());
            joined_first_ = true;
        }
        first.join();
    }
    void join_all() {
        join_first();
        for (;;) {
            std::vector<std::thread> batch;
            {
                std::lock_guard lock(mutex_);
                batch.swap(threads_);
            }
            if (batch.empty()) return;
            for (std::thread& t : batch) {
                if (t.joinable()) t.join();
            }
        }
    }
    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::vector<std::string> stops() const {
        std::lock_guard lock(mutex_);
        return stops_;
    }

private:
    std::function<bool(const std::string&)> refuse_;
    mutable std::mutex mutex_;
    std::vector<std::thread> threads_;
    bool joined_first_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> stops_;
};

// An environment with one value for every name; counts how often it is read.
class FakeEnv {
public:
    explicit FakeEnv(std::optional<std::string> value) : value_(std::move(value)) {}
    std::function<std::optional<std::string>(const std::string&)> lookup() {
        return [this](const std::string& name) {
            std::lock_guard lock(mutex_);
            names_.push_back(name);
            return value_;
        };
    }
    void change(std::optional<std::string> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    std::vector<std::string> names_read() const {
        std::lock_guard lock(mutex_);
        return names_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> value_;
    std::vector<std::string> names_;
};

}  // namespace zelv::testing

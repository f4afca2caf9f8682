#pragma once
// An unbounded multi-producer, single-consumer channel with a receive time-out.
//
// Built on a mutex and a condition variable only: under Wine std::atomic::wait and
// std::latch hang now and then. The channel closes when its last sender goes; the receiver
// still gets everything queued before that. When the receiver goes, senders get their
// values handed back.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace zelv {

namespace channel_detail {
template <class T>
struct State {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    std::size_t senders = 1;
    bool receiver = true;
};
}  // namespace channel_detail

template <class T>
class Sender;
template <class T>
class Receiver;
template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel();

template <class T>
class Sender {
public:
    Sender() = default;  // connected to nothing: every send hands the value back
    Sender(const Sender& other) : state_(other.state_) {
        if (state_) {
            std::lock_guard lock(state_->mutex);
            ++state_->senders;
        }
    }
    Sender(Sender&& other) noexcept = default;
    Sender& operator=(Sender other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Sender() { release(); }

    // Queues the value and returns at once; hands it back when no receiver exists any more.
    [[nodiscard]] std::optional<T> send(T value) {
        if (!state_) return value;
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->receiver) return value;
            state_->queue.push_back(std::move(value));
        }
        state_->ready.notify_one();
        return std::nullopt;
    }

    // Lets go of the channel now rather than at destruction; the last one closes it.
    void release() {
        if (!state_) return;
        bool last = false;
        {
            std::lock_guard lock(state_->mutex);
            last = --state_->senders == 0;
        }
        if (last) state_->ready.notify_all();
        state_.reset();
    }

private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
    explicit Sender(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<channel_detail::State<T>> state_;
};

enum class ReceiveStatus : std::uint8_t { got, timed_out, closed };

template <class T>
struct Received {
    ReceiveStatus status = ReceiveStatus::closed;
    std::optional<T> value;  // set exactly when status is got
};

template <class T>
class Receiver {
public:
    Receiver() = default;  // connected to nothing: always closed
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    Receiver(Receiver&& other) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        Receiver old(std::move(*this));
        state_ = std::move(other.state_);
        return *this;
    }
    ~Receiver() {
        if (!state_) return;
        std::deque<T> left;
        {
            std::lock_guard lock(state_->mutex);
            state_->receiver = false;
            left.swap(state_->queue);
        }
        // `left` releases the values nobody will take, outside the lock.
    }

    // The oldest queued value; else waits up to `timeout` for one. Closed only once the
    // queue is empty and every sender has gone.
    Received<T> receive_for(std::chrono::steady_clock::duration timeout) {
        if (!state_) return {};
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::unique_lock lock(state_->mutex);
        state_->ready.wait_until(lock, deadline, [&] { return !state_->queue.empty() || state_->senders == 0; });
        if (!state_->queue.empty()) {
            Received<T> got{ReceiveStatus::got, std::move(state_->queue.front())};
            state_->queue.pop_front();
            return got;
        }
        if (state_->senders == 0) return {};
        return {ReceiveStatus::timed_out, std::nullopt};
    }

private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
    explicit Receiver(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<channel_detail::State<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<channel_detail::State<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace zelv

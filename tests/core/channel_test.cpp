/*
 * Checks a channel with many senders and one receiver, through what send hands back and the status
 * each receive reports. An empty answer from send means the value was taken; otherwise the value
 * comes back to the caller. A channel closes for the receiver once its last sender is gone and the
 * queue is empty, so the tests take care where each sender is dropped.
 */
#include "core/channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace zelv {
namespace {

using namespace std::chrono_literals;

// Long enough never to run out on a slow machine; a wait that should end early fails the
// test instead of hanging it.
constexpr auto FAILSAFE = 30s;

TEST(Channel, QueuedValuesOutliveTheLastSenderThenItCloses) {
    auto [tx, rx] = make_channel<int>();
    // A copy counts as a sender of its own, so the channel stays open until both are gone.
    Sender<int> second = tx;
    EXPECT_FALSE(tx.send(1));
    EXPECT_FALSE(second.send(2));
    EXPECT_EQ(rx.receive_for(0ms).value, 1);
    EXPECT_EQ(rx.receive_for(0ms).value, 2);
    EXPECT_EQ(rx.receive_for(0ms).status, ReceiveStatus::timed_out) << "nothing queued";
    tx.release();
    EXPECT_EQ(rx.receive_for(0ms).status, ReceiveStatus::timed_out) << "one sender is left";
    EXPECT_FALSE(second.send(3));
    second = Sender<int>();
    EXPECT_EQ(rx.receive_for(0ms).value, 3) << "queued before the close";
    EXPECT_EQ(rx.receive_for(FAILSAFE).status, ReceiveStatus::closed);
}

TEST(Channel, SendingToAGoneReceiverHandsTheValueBackAndPendingOnesAreReleased) {
    auto [tx, rx] = make_channel<std::shared_ptr<int>>();
    auto pending = std::make_shared<int>(1);
    EXPECT_FALSE(tx.send(pending));
    { auto gone = std::move(rx); }
    EXPECT_EQ(pending.use_count(), 1) << "the queued copy went with the receiver";
    auto late = std::make_shared<int>(2);
    auto back = tx.send(late);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, late);
    EXPECT_TRUE(Sender<int>().send(4)) << "an unconnected sender has no receiver";
}

TEST(Channel, AWaitingReceiverWakesForAValueAndForTheClose) {
    auto [tx, rx] = make_channel<int>();
    // The sender is moved, not copied: one left behind in the test would hold the channel open,
    // and the last receive would time out instead of reporting the close.
    std::thread producer([tx = std::move(tx)]() mutable {
        EXPECT_FALSE(tx.send(7));
        // leaving closes the channel
    });
    const Received<int> first = rx.receive_for(FAILSAFE);
    EXPECT_EQ(first.status, ReceiveStatus::got);
    EXPECT_EQ(first.value, 7);
    EXPECT_EQ(rx.receive_for(FAILSAFE).status, ReceiveStatus::closed);
    producer.join();
}

TEST(Channel, ManyProducersKeepTheirOwnOrder) {
    constexpr int PRODUCERS = 4, EACH = 2000;
    auto [tx, rx] = make_channel<int>();
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([p, sender = tx]() mutable {
            // A value carries its producer and its place: 4001 is 2 * 2000 + 1, the second value
            // of producer 2.
            for (int i = 0; i < EACH; ++i) EXPECT_FALSE(sender.send(p * EACH + i));
        });
    }
    // Drops the test's own sender, without which the loop below would end on a timeout.
    tx.release();
    std::vector<int> next(PRODUCERS, 0);
    int total = 0;
    for (;;) {
        Received<int> r = rx.receive_for(FAILSAFE);
        if (r.status != ReceiveStatus::got) {
            EXPECT_EQ(r.status, ReceiveStatus::closed);
            break;
        }
        const int p = *r.value / EACH;
        // Producers may interleave freely; the counter kept for each one demands 0, 1, 2 and so on
        // from that producer alone.
        EXPECT_EQ(*r.value % EACH, next[p]++) << "producer " << p;
        ++total;
    }
    EXPECT_EQ(total, PRODUCERS * EACH);
    for (auto& t : producers) t.join();
}

}  // namespace
}  // namespace zelv

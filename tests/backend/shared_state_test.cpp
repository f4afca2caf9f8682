/*
 * Checks how SharedState passes results on to its reader. The status is a single slot that a newer
 * one overwrites and that taking empties, while events wait in a queue and come out in the order
 * they went in.
 */
#include "backend/shared_state.h"

#include <gtest/gtest.h>

#include "backend/backend.h"
#include "core/clock.h"

namespace zelv {
namespace {

TEST(SharedState, StartsLookingAndHandsOverOnlyTheNewestStatus) {
    SharedState shared;
    EXPECT_EQ(shared.service_state(), ServiceReach::looking);
    EXPECT_FALSE(shared.take_status());
    Status first, second;
    first.version = "1";
    second.version = "2";
    shared.apply_outcome(ServiceReach::ready, first, std::nullopt);
    // Replaces the first status before anyone took it, so version "1" is never seen.
    shared.apply_outcome(ServiceReach::needs_setup, second, ServiceEvent{event::Paired{}});
    EXPECT_EQ(shared.service_state(), ServiceReach::needs_setup);
    EXPECT_EQ(shared.take_status()->version, "2");
    EXPECT_FALSE(shared.take_status());
    // A failed exchange keeps the status and queues behind earlier events.
    shared.apply_outcome(ServiceReach::needs_setup, std::nullopt, ServiceEvent{event::Removed{}});
    // The last outcome carried no status and the slot was already emptied above, so there is
    // nothing to take. The older status does not come back.
    EXPECT_FALSE(shared.take_status());
    EXPECT_EQ(shared.pop_event(), ServiceEvent{event::Paired{}});
    EXPECT_EQ(shared.pop_event(), ServiceEvent{event::Removed{}});
    EXPECT_FALSE(shared.pop_event());
}

}  // namespace
}  // namespace zelv

/*
 * Drives the whole App through pairing, installing, connecting and removal without a real service
 * or real time. A test changes the form or queues statuses and events in the backend script, lets
 * the app poll, then compares the step, the problem shown, the commands sent and the flags. What
 * arrives together in one poll and what is spread over two can lead to different results, so the
 * grouping of the poll calls matters as much as their content. The last tests cover the rate
 * histories and the order in which App releases its members.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/app.h"
#include "support/fake_clock.h"
#include "support/scripted_backend.h"
#include "support/stub_backend.h"

namespace zelv {
namespace {

using testing::FakeClock;

Status status_of(ConnState state, std::string server = "svc.example:7400") {
    Status status;
    status.state = state;
    status.server = std::move(server);
    return status;
}

// Waiting is a flag on top of a connection state, not a state of its own, so this status also says
// connecting.
Status waiting_status() {
    Status status = status_of(ConnState::connecting);
    status.waiting = true;
    return status;
}

// Just the slug matters to these tests; the other texts are fillers.
Status with_problem(Status status, const char* slug) {
    status.problem = Problem{slug, "what", "next", ""};
    return status;
}

ServiceEvent problem_event(const char* slug) { return event::Problem{Problem{slug, "what", "next", ""}}; }

struct Rig {
    // The clock and the script must be declared before the app, which is built from both. Members
    // are destroyed in reverse order, so they also outlive it.
    FakeClock clock;
    testing::BackendScript script;  // what the backend hands out and saw
    App app{std::make_unique<testing::ScriptedBackend>(script), clock};

    // Queues everything first and polls once, so the contents of one call reach the app together.
    // To let the app see two moments, call it twice.
    void poll(std::vector<Status> statuses = {}, std::vector<ServiceEvent> events = {}) {
        for (auto& s : statuses) script.statuses.push_back(std::move(s));
        for (auto& e : events) script.events.push_back(std::move(e));
        app.poll_backend();
    }
    // A form that may be sent in pairing-code mode.
    void fill_code_form() {
        app.server_field = "pair.example:7400";
        app.code_field = "ABCD-EFGH";
    }
};

TEST(SetupFlow, Transitions) {
    struct Row {
        const char* name;
        std::function<void(Rig&)> script;
        Step step;
        const char* problem;  // slug, or nullptr for none
        std::vector<ServiceCommand> sent;
        // These defaults let a row leave out what it expects not to happen; the checks at the end
        // still compare them.
        int installs = 0;
        bool celebrate = false;
        bool resubmit = false;
    };
    using command::Connect;
    using command::Pair;
    const Row rows[] = {
        {"submit before the service is ready installs it and keeps the form for later",
         [](Rig& r) {
             r.script.reach = ServiceReach::needs_setup;
             r.poll();
             r.fill_code_form();
             // Nothing may be sent yet, so the submit turns into an install and the flag remembers
             // to send the form later.
             r.app.submit();
         },
         Step::Installing, nullptr, {}, 1, false, true},
        {"submit before ready with an empty server installs, shows nothing, resubmits nothing",
         [](Rig& r) {
             r.script.reach = ServiceReach::no_access;
             r.poll();
             // The install does not depend on the form being filled. With no server there is
             // nothing to send later, so the polls below must end without a Pair and without a
             // bad_server notice.
             r.app.submit();
             r.poll({}, {event::Installed{}});
             r.script.reach = ServiceReach::ready;
             r.poll();
         },
         Step::Idle, nullptr, {}, 1},
        {"installed, then ready: the resubmission reads the form as corrected meanwhile",
         [](Rig& r) {
             r.script.reach = ServiceReach::looking;
             r.poll();
             r.fill_code_form();
             r.app.submit();
             r.poll({}, {event::Installed{}});
             EXPECT_EQ(r.app.step, Step::AwaitService);
             // Changed after the submit on purpose: the Pair expected below carries this code,
             // which proves that the form is read again when it is sent, not saved at submit.
             r.app.code_field = "wxyz-2345";
             r.script.reach = ServiceReach::ready;
             r.poll();
         },
         Step::CheckingCode, nullptr, {Pair{"pair.example:7400", "wxyz-2345"}}, 1},
        {"resubmission of a form broken meanwhile shows its problem",
         [](Rig& r) {
             r.script.reach = ServiceReach::needs_setup;
             r.poll();
             r.fill_code_form();
             r.app.submit();
             r.app.code_field = "nope";
             r.script.reach = ServiceReach::ready;
             // The service is already ready when Installed arrives, so this single poll goes
             // straight on to the resubmission and ends in Idle with the code's problem.
             r.poll({}, {event::Installed{}});
         },
         Step::Idle, "bad_code", {}, 1},
        {"a service still not ready at exactly 15 s has not timed out",
         [](Rig& r) {
             r.script.reach = ServiceReach::needs_setup;
             r.fill_code_form();
             r.poll({}, {event::Installed{}});
             // Set by hand because no submit ran in this row, which is also why the expected
             // number of installs is 0.
             r.app.resubmit_after_install = true;
             // The limit counts from the poll that brought Installed, and reaching it exactly is
             // still in time. The next row adds one millisecond and gives up, which also drops the
             // pending resubmission.
             r.clock.advance(SERVICE_START_LIMIT);
             r.poll();
         },
         Step::AwaitService, nullptr, {}, 0, false, true},
        {"the first poll after 15 s gives up",
         [](Rig& r) {
             r.script.reach = ServiceReach::needs_setup;
             r.poll({}, {event::Installed{}});
             r.app.resubmit_after_install = true;
             r.clock.advance(SERVICE_START_LIMIT + Millis(1));
             r.poll();
         },
         Step::Idle, "not_started", {}},
        {"a server of spaces is no server",
         [](Rig& r) {
             r.poll();
             r.fill_code_form();
             // A space, a tab and U+2003 EM SPACE: trimming knows Unicode white space, so nothing
             // is left of this server.
             r.app.server_field = " \t\xE2\x80\x83 ";
             r.app.submit();
         },
         Step::Idle, "bad_server", {}},
        {"the server goes trimmed, the code exactly as typed",
         [](Rig& r) {
             r.poll();
             // Begins with U+00A0 NO-BREAK SPACE and ends with a line feed, and both must go.
             r.app.server_field = "\xC2\xA0 pair.example:7400\n";
             // The form lets a space in the code pass, although parse_invite refuses one, and the
             // Pair carries the text without normalising it.
             r.app.code_field = "abcd efgh";
             r.app.submit();
         },
         Step::CheckingCode, nullptr, {Pair{"pair.example:7400", "abcd efgh"}}},
        {"a bad code is refused before anything is sent",
         [](Rig& r) {
             r.poll();
             r.fill_code_form();
             r.app.code_field = "ABCD-EFG0";
             r.app.submit();
         },
         Step::Idle, "bad_code", {}},
        {"a key of three spaces is sent as typed",
         [](Rig& r) {
             r.poll();
             r.app.key_mode = true;
             r.app.server_field = " key.example:7400 ";
             // Spaces may be part of a key, so it is neither trimmed nor taken for empty, unlike
             // the server above it.
             r.app.key_field = "   ";
             r.app.code_field = "not a code";  // plays no part in key mode
             r.app.server_locked = true;
             r.app.submit();
             // The key leaves the form as soon as it is sent. The lock on the server field goes at
             // the same moment, while a code pair keeps it until Paired.
             EXPECT_TRUE(r.app.key_field.empty());
             EXPECT_FALSE(r.app.server_locked);
         },
         Step::Connecting, nullptr, {Connect{"key.example:7400", "   "}}},
        {"an empty key is refused",
         [](Rig& r) {
             r.poll();
             r.app.key_mode = true;
             r.app.server_field = "key.example:7400";
             r.app.submit();
         },
         Step::Idle, "bad_key", {}},
        {"Paired and a connected status in one poll celebrate at once",
         [](Rig& r) {
             r.poll();
             r.fill_code_form();
             r.app.submit();
             // The connected status has to be judged after Paired has been handled, although both
             // come in one poll. Otherwise the pairing would not count as finished here.
             r.poll({status_of(ConnState::connected)}, {event::Paired{}});
             EXPECT_TRUE(r.app.code_field.empty());
         },
         Step::Idle, nullptr, {Pair{"pair.example:7400", "ABCD-EFGH"}}, 0, true},
        {"Paired, then still connecting: keep connecting",
         [](Rig& r) {
             r.poll({}, {event::Paired{}});
             r.poll({status_of(ConnState::connecting)});
         },
         Step::Connecting, nullptr, {}},
        {"waiting, then connected in a later poll celebrates",
         [](Rig& r) {
             r.poll({}, {event::Paired{}});
             // Waiting for approval already ends the Connecting step, so the celebration two lines
             // down cannot depend on that step. It comes from the change between the two polls.
             r.poll({waiting_status()});
             EXPECT_EQ(r.app.step, Step::Idle);
             r.poll({status_of(ConnState::connected)});
         },
         Step::Idle, nullptr, {}, 0, true},
        {"waiting and connected within one poll do not celebrate",
         [](Rig& r) {
             // Both statuses arrive before the app looks at the outcome, so the waiting one is
             // overtaken and no change from waiting to connected is seen.
             r.poll({waiting_status(), status_of(ConnState::connected)});
         },
         Step::Idle, nullptr, {}},
        {"a connect that ends with a problem shows it",
         [](Rig& r) {
             r.poll({}, {event::Paired{}});
             // The problem ends the step here. In the next row, reconnecting without a problem
             // leaves it at Connecting.
             r.poll({with_problem(status_of(ConnState::paused), "self_check")});
         },
         Step::Idle, "self_check", {}},
        {"a connect that ends disconnected without a problem waits",
         [](Rig& r) {
             r.poll({}, {event::Paired{}});
             r.poll({status_of(ConnState::reconnecting)});
         },
         Step::Connecting, nullptr, {}},
        {"a problem event ends any step and any pending resubmission",
         [](Rig& r) {
             r.poll();
             // Step and flag are set by hand, so no Pair was sent and the expected list of
             // commands is empty.
             r.app.step = Step::CheckingCode;
             r.app.resubmit_after_install = true;
             r.poll({}, {problem_event("expired")});
         },
         Step::Idle, "expired", {}},
        {"cancel while checking the code disconnects",
         [](Rig& r) {
             r.poll();
             r.fill_code_form();
             r.app.submit();
             // Raised by hand to show that cancel clears it too; a flag left standing could send
             // the form again after the user gave up.
             r.app.resubmit_after_install = true;
             r.app.cancel();
         },
         Step::Idle, nullptr, {Pair{"pair.example:7400", "ABCD-EFGH"}, command::Disconnect{}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh rig for every row keeps fields, flags and sent commands from leaking into the
        // next one.
        Rig rig;
        row.script(rig);
        EXPECT_EQ(rig.app.step, row.step);
        // Both sides fall back to "none", so a missing problem compares as text and a mismatch
        // prints readable slugs.
        EXPECT_EQ(rig.app.problem ? rig.app.problem->slug : std::string("none"),
                  row.problem ? row.problem : "none");
        EXPECT_EQ(rig.script.sent, row.sent);
        EXPECT_EQ(rig.script.installs, row.installs);
        EXPECT_EQ(rig.app.celebrate, row.celebrate);
        EXPECT_EQ(rig.app.resubmit_after_install, row.resubmit);
    }
}

// Flags the flow clears or sets on its way. Each row starts from a re-pairing begun from an
// invite link, with the clock well past the start.
TEST(SetupFlow, FlagsAlongTheWay) {
    struct Row {
        const char* name;
        std::function<void(Rig&)> script;
        bool repairing;
        bool invite_loaded;
        // True when the row must set step_since to the current time, which Paired and a key
        // connect do. Sending a code does not, since connecting has not begun by then.
        bool step_since_now;  // else untouched
    };
    const Row rows[] = {
        {"connected after pairing ends the re-pairing; Paired forgets the invite",
         [](Rig& r) { r.poll({status_of(ConnState::connected)}, {event::Paired{}}); }, false, false, true},
        {"waiting for approval ends the re-pairing too",
         [](Rig& r) { r.poll({waiting_status()}, {event::Paired{}}); }, false, false, true},
        {"still connecting keeps the re-pairing form",
         [](Rig& r) { r.poll({status_of(ConnState::connecting)}, {event::Paired{}}); }, true, false, true},
        {"a refused code keeps both",
         [](Rig& r) {
             // The submit and the refusal that follows must leave the invite and the re-pairing
             // alone, so the user can correct the code in the same form.
             r.fill_code_form();
             r.app.submit();
             r.poll({}, {problem_event("expired")});
         },
         true, true, false},
        {"a key connect starts the connecting clock",
         [](Rig& r) {
             r.app.key_mode = true;
             r.app.server_field = "key.example:7400";
             r.app.key_field = "key";
             r.app.submit();
         },
         true, true, true},
        {"a code pair leaves the clock alone until Paired",
         [](Rig& r) {
             r.fill_code_form();
             r.app.submit();
         },
         true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.poll();
        rig.app.repairing = true;
        rig.app.invite_loaded = true;
        rig.app.server_locked = true;
        // Read before the clock moves. Without the 7 seconds in between, a step_since that was set
        // again would equal an untouched one, and the last check could not tell them apart.
        const SteadyTime before = rig.app.step_since;
        rig.clock.advance(Millis(7'000));
        row.script(rig);
        EXPECT_EQ(rig.app.repairing, row.repairing);
        EXPECT_EQ(rig.app.invite_loaded, row.invite_loaded);
        EXPECT_EQ(rig.app.step_since, row.step_since_now ? rig.clock.now() : before);
    }
}

TEST(SetupFlow, ServerFieldFollowsTheServiceUnlessLocked) {
    Rig rig;
    rig.poll({status_of(ConnState::disconnected, "")});
    EXPECT_EQ(rig.app.server_field, "");  // an empty server is copied too
    rig.app.server_field = "typed.example:7400";
    rig.app.server_locked = true;
    rig.app.code_field = "ABCD-EFGH";
    // Sends the code pair with the lock on. The service still reports its old server until pairing
    // is done, and copying that would overwrite what the user typed.
    rig.app.submit();
    rig.poll({status_of(ConnState::disconnected, "svc.example:7400")});
    EXPECT_EQ(rig.app.server_field, "typed.example:7400");  // a code pair keeps the lock
    // Paired releases the lock, so the next status may fill the field with the server now in use.
    rig.poll({}, {event::Paired{}});
    EXPECT_FALSE(rig.app.server_locked);
    rig.poll({status_of(ConnState::connecting, "paired.example:7400")});
    EXPECT_EQ(rig.app.server_field, "paired.example:7400");
}

TEST(SetupFlow, RemovalStages) {
    struct Row {
        RemoveStage before;
        ServiceEvent event;
        RemoveStage after;
    };
    // A problem moves the stage just when a removal is under way, back to Confirm so it can be
    // tried again. In the other stages the same event must change nothing, or an unrelated problem
    // would open the removal dialog.
    const Row rows[] = {
        {RemoveStage::Removing, problem_event("declined"), RemoveStage::Confirm},
        {RemoveStage::Confirm, problem_event("declined"), RemoveStage::Confirm},
        {RemoveStage::None, problem_event("declined"), RemoveStage::None},
        {RemoveStage::Removing, event::Removed{}, RemoveStage::Removed},
    };
    for (const auto& row : rows) {
        Rig rig;
        rig.app.remove_stage = row.before;
        rig.poll({}, {row.event});
        EXPECT_EQ(rig.app.remove_stage, row.after) << static_cast<int>(row.before);
    }
}

TEST(SetupFlow, HistoriesKeepVanishedLinks) {
    auto with_links = [](std::vector<std::pair<const char*, double>> links, double total) {
        Status status;
        status.down_bps = total;
        for (auto [name, rate] : links) {
            Link link;
            link.name = name;
            link.down_bps = rate;
            // Derived from the rate so that the round-trip history can be checked with the same
            // numbers: a rate of 22 gives 2.2.
            link.rtt_ms = rate / 10;
            status.links.push_back(link);
        }
        return status;
    };
    Rig rig;
    // Two statuses in one poll both leave a sample, so histories do not skip to the latest. The
    // second lacks en1, whose entry must stay with its 20.
    rig.poll({with_links({{"en0", 10}, {"en1", 20}}, 30), with_links({{"en0", 11}}, 11)});
    // Both en1 links add a sample to the shared entry, which gives 20, 21, 22, while en0 collects
    // 10, 11, 12. The total grows once per status, not per link: 30, 11, 55.
    rig.poll({with_links({{"en0", 12}, {"en1", 21}, {"en1", 22}}, 55)});  // one name twice: one entry
    ASSERT_EQ(rig.app.link_history.size(), 2u);
    const auto& en1 = rig.app.link_history.at("en1");
    EXPECT_EQ(std::vector<float>(en1.down_history.samples().begin(), en1.down_history.samples().end()),
              (std::vector<float>{20, 21, 22}));
    EXPECT_EQ(en1.rtt_history.samples().back(), 2.2f);
    EXPECT_EQ(rig.app.link_history.at("en0").down_history.size(), 3u);
    EXPECT_EQ(rig.app.total_history.samples().back(), 55.f);
    EXPECT_EQ(rig.app.total_history.size(), 3u);
}

TEST(HistoryRing, DropsTheOldestAtTheLimit) {
    HistoryRing ring;
    // Pushes 0 up to HISTORY_LEN + 1, two more than fit, so 0 and 1 fall out and 2 becomes the
    // oldest.
    for (std::size_t i = 0; i < HISTORY_LEN + 2; ++i) ring.push(static_cast<double>(i));
    ASSERT_EQ(ring.size(), HISTORY_LEN);
    EXPECT_EQ(ring.samples().front(), 2.f);
    EXPECT_EQ(ring.samples().back(), static_cast<float>(HISTORY_LEN + 1));
}

// Records the order in which things are released.
class ReleaseProbe final : public testing::StubBackend {
public:
    explicit ReleaseProbe(std::function<void()> on_release) : on_release_(std::move(on_release)) {}
    // The callback runs in the destructor's body, while on_release_ is still alive; members are
    // destroyed after the body ends.
    ~ReleaseProbe() override { on_release_(); }

private:
    std::function<void()> on_release_;
};

TEST(App, ReleasesTheBackendBeforeAnythingElse) {
    FakeClock clock;
    // Filled in once the app exists. The callback captures it by reference and runs at release, so
    // it sees the later value.
    const App* watched = nullptr;
    // Lives outside the inner block because it is written while the app is being destroyed and
    // read afterwards.
    std::string first_link_at_release;
    {
        // Reads the link histories while the backend is released: freed already if the
        // members went in their default order.
        App app(std::make_unique<ReleaseProbe>([&] { first_link_at_release = watched->link_history.begin()->first; }),
                clock);
        // Gives the callback an entry to read; begin() of an empty map must not be dereferenced.
        app.link_history["en0"];
        watched = &app;
    }
    EXPECT_EQ(first_link_at_release, "en0");
}

}  // namespace
}  // namespace zelv

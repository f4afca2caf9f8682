/*
 * Checks how an elevated start gets itself started again through explorer, and when it gives that
 * up and runs elevated. The first test fixes the age at which a marker file still counts; the
 * table then drives the whole start through StartRig with a marker of a chosen age and one failure
 * at a time. The marker keeps the program from hopping in circles: a start that finds a fresh one
 * was probably preceded by a hop, so it stays as it is. What happened is read from the rig's log
 * and from the arguments given to explorer.
 */
#include "window/elevation_hop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/path_text.h"
#include "window/start_rig.h"

namespace zelv {
namespace {

using platform::SystemTicks;
using Args = std::vector<std::string>;

bool contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Ticks are 100 ns long, so 300,000,000 of them are 30 s: one tick less is still fresh, the full
// 30 s is not. A negative age, from a clock set back since, counts as stale.
TEST(UnelevateMarker, FreshForLessThanThirtySecondsAndNeverFromTheFuture) {
    const platform::SystemTime written{SystemTicks(133'000'000'000'000'000)};
    struct Row {
        SystemTicks age;
        bool fresh;
    };
    const Row rows[] = {
        {SystemTicks(0), true},
        {std::chrono::seconds(10), true},
        {SystemTicks(299'999'999), true},
        {SystemTicks(300'000'000), false},
        {std::chrono::seconds(31), false},
        {SystemTicks(-1), false},
        {-std::chrono::hours(1), false},
    };
    for (const auto& row : rows) {
        // The age is added to the time of writing to get the present, so no real clock takes part.
        EXPECT_EQ(unelevate_marker_is_fresh(written, {written.since_1601 + row.age}), row.fresh) << row.age.count();
    }
}

// Stands in the table for the path of the program, which is known only once a row has its rig.
constexpr const char* OWN_PATH = "(own path)";

// Each failure on the way, with the marker, the own path or explorer, must end in an elevated run
// and not in no window at all. The defaults of Row describe an elevated start that has no marker
// and meets no failure.
TEST(ElevationHop, Table) {
    struct Row {
        const char* why;
        Args args;
        bool elevated = true;
        std::optional<SystemTicks> marker_age;  // none: no marker yet
        bool marker_creatable = true;
        bool own_path_known = true;
        bool explorer_fails = false;
        // Whether making the marker was tried, not whether it worked: the row where none can be
        // made has it set. It is also set where the own path is unknown, so the marker comes
        // before the path.
        bool marker_written = false;
        std::optional<std::string> explorer_arg;  // none: explorer is not started
        bool restarted = false;
    };
    const std::string link = "zelv://pair/a.example:7400/ABCD-EFGH";
    const std::string web_link = "https://x.example/#s=b:1&c=ABCDEFGH";
    // Explorer gets one argument: the first link if there is one, else the program's own path.
    // Switches such as --light are lost over the hop.
    const Row rows[] = {
        {.why = "not elevated: no marker, no hop", .elevated = false},
        {.why = "elevated: hops with the program's path", .marker_written = true, .explorer_arg = OWN_PATH,
         .restarted = true},
        {.why = "a marker 10 s old: runs elevated", .marker_age = std::chrono::seconds(10)},
        {.why = "a marker 31 s old: hops", .marker_age = std::chrono::seconds(31), .marker_written = true,
         .explorer_arg = OWN_PATH, .restarted = true},
        {.why = "a marker from the future: hops", .marker_age = -std::chrono::seconds(5), .marker_written = true,
         .explorer_arg = OWN_PATH, .restarted = true},
        {.why = "no marker can be made: runs elevated", .marker_creatable = false, .marker_written = true},
        {.why = "own path unknown: runs elevated", .own_path_known = false, .marker_written = true},
        {.why = "explorer fails: runs elevated", .explorer_fails = true, .marker_written = true,
         .explorer_arg = OWN_PATH},
        {.why = "the link instead of the path, no switch passed on", .args = {"--light", link, "--dark"},
         .marker_written = true, .explorer_arg = link, .restarted = true},
        {.why = "two links: the first", .args = {web_link, link}, .marker_written = true, .explorer_arg = web_link,
         .restarted = true},
        {.why = "with a link the own path is not needed", .args = {link}, .own_path_known = false,
         .marker_written = true, .explorer_arg = link, .restarted = true},
    };
    for (const auto& row : rows) {
        testing::StartRig rig;
        rig.elevated = row.elevated;
        rig.own_path_known = row.own_path_known;
        rig.explorer_fails = row.explorer_fails;
        if (row.marker_age) {
            testing::touch(rig.marker());
            // The present is set from the time the file system gave the marker, so the age is
            // exact however long the test takes.
            rig.now = platform::SystemTime{platform::file_information(rig.marker())->last_write.since_1601 +
                                           *row.marker_age};
        }
        // A folder that does not exist, so no file can be made in it.
        if (!row.marker_creatable) rig.temp = rig.dir.path() / "gone";
        const int code = rig.main(row.args);

        EXPECT_EQ(code, 0) << row.why;
        if (row.explorer_arg) {
            const std::string expected =
                *row.explorer_arg == OWN_PATH ? platform::path_text(rig.own_program) : *row.explorer_arg;
            EXPECT_EQ(rig.explorer_args, std::vector<std::string>{expected}) << row.why;
        } else {
            EXPECT_TRUE(rig.explorer_args.empty()) << row.why;
        }
        // The log shows the attempt, so this holds for a marker that could not be made as well.
        EXPECT_EQ(contains(rig.asked, "create zelvane-unelevate"), row.marker_written) << row.why;
        // Both ways out give exit code 0, so the log has to tell them apart: a restarted program
        // must not open a window too.
        EXPECT_EQ(contains(rig.asked, "run"), !row.restarted) << row.why;
        // A restart ends before anything of the data folder is touched.
        EXPECT_EQ(contains(rig.asked, "lock window.lock"), !row.restarted) << row.why;
        EXPECT_TRUE(rig.error_lines.empty()) << row.why << ": every failure of the hop is silent";
    }
}

}  // namespace
}  // namespace zelv

/*
 * Checks how the service program is found, and what installing or removing it reports. The tests
 * give the code an InstallSystem built from a FakeSystem, which answers questions about files and
 * variables from plain fields and records the programs it is asked to run. run_install and
 * run_remove first locate the program, then run it, then turn its exit code into one event in
 * SharedState. The tests read that event back and look at the recorded runs.
 */
#include "backend/service_install.h"

#include <gtest/gtest.h>

#include <set>

#include "backend/pair_problem.h"
#include "platform/file_info.h"
#include "platform/run_elevated.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

const std::string APP = "/opt/zelvane/zelv-app.exe";
// The program in the same folder as APP, which the search prefers over an installed copy.
const std::string BESIDE = "/opt/zelvane/zelv.exe";
const std::string DEFAULT_INSTALLED = "C:\\Program Files\\Zelvane\\zelv.exe";

// Stands in for the operating system. Its defaults describe an app at APP with ProgramFiles unset,
// no files present and a program that exits with 0, so a test sets just what differs.
struct FakeSystem {
    std::optional<std::string> self = APP;
    std::optional<std::string> program_files;
    std::set<std::string> files;
    std::uint32_t code = 0;
    // When true, the program is really started and its result replaces code.
    bool real_runner = false;
    std::vector<std::vector<std::string>> runs;  // program, then arguments

    // The functions keep a pointer to this object and read its fields when called. The FakeSystem
    // must therefore outlive the InstallSystem, and a field changed after this call still takes
    // effect.
    InstallSystem system() {
        return InstallSystem{
            [this](const std::string& program, const std::vector<std::string>& args) {
                // The run is recorded before it is carried out, so runs also shows an attempt that
                // fails to start.
                runs.push_back({program});
                runs.back().insert(runs.back().end(), args.begin(), args.end());
                return real_runner ? platform::run_elevated(program, args) : code;
            },
            [this] { return self; },
            [this](const std::string& path) { return files.count(path) > 0; },
            [this](const std::string& name) { return name == "ProgramFiles" ? program_files : std::nullopt; },
        };
    }
};

// Gives the full Problem expected for a slug, so that the tables below can name a notice by its
// slug alone.
Problem notice(const char* slug) {
    struct Text {
        const char* slug;
        const char* what;
        const char* next;
    };
    static const Text TEXTS[] = {
        {"install_cancelled", "Setup was cancelled, so the Zelvane service is not installed.",
         "Press the button again when you are ready."},
        {"install_failed", "Zelvane could not install its service.",
         "Try again. If it keeps happening, restart this computer and try once more."},
        {"remove_cancelled", "Nothing was removed.", "Press Remove Zelvane again when you are ready."},
        {"remove_failed", "Zelvane could not remove its helper.", "Restart this computer and try again."},
        {"no_zelv", "The zelv program is missing from this copy of the app.",
         "Download Zelvane again, then try once more."},
        {"failed", "Zelvane could not finish that.", "Try again. If it keeps happening, restart this computer."},
    };
    for (const Text& t : TEXTS) {
        // The std::string makes this compare the characters, since comparing two const char
        // pointers would compare addresses.
        if (std::string(t.slug) == slug) return problem_new(t.slug, t.what, t.next);
    }
    // An unknown slug, such as a typing mistake in a table, marks the test as failed and carries
    // on with an empty Problem.
    ADD_FAILURE() << "no notice " << slug;
    return {};
}

TEST(InstallPaths, JoinWithOneBackslashWhateverTheFolderEndsWith) {
    EXPECT_EQ(install_paths("C:\\Program Files").folder, "C:\\Program Files\\Zelvane");
    EXPECT_EQ(install_paths("C:\\Program Files").program, DEFAULT_INSTALLED);
    // The backslash is added without looking at the end of the folder, so "D:\Apps\" leads to two
    // in a row.
    EXPECT_EQ(install_paths("D:\\Apps\\").program, "D:\\Apps\\\\Zelvane\\zelv.exe");
}

// The search goes from the app's own folder to the Zelvane folder under ProgramFiles, or under
// C:\Program Files when that variable is unset or empty. The result is either a path or the
// Problem to show.
TEST(LocateServiceProgram, Table) {
    struct Case {
        const char* why;
        std::optional<std::string> self;
        std::optional<std::string> program_files;
        std::set<std::string> files;
        std::variant<std::string, Problem> expected;
    };
    // Several rows list a second file that a wrong search would find. With an empty ProgramFiles,
    // "\Zelvane\zelv.exe" exists but must not be taken. With an own path that is unknown or has no
    // folder, the installed copy exists and the answer is still the "failed" notice.
    std::vector<Case> cases = {
        {"the copy next to the program wins", APP, "D:\\Apps", {BESIDE, "D:\\Apps\\Zelvane\\zelv.exe"}, BESIDE},
        {"ProgramFiles unset", APP, std::nullopt, {DEFAULT_INSTALLED}, DEFAULT_INSTALLED},
        {"ProgramFiles set", APP, "D:\\Apps", {"D:\\Apps\\Zelvane\\zelv.exe", DEFAULT_INSTALLED},
         std::string("D:\\Apps\\Zelvane\\zelv.exe")},
        {"ProgramFiles ending in a backslash", APP, "D:\\Apps\\", {"D:\\Apps\\\\Zelvane\\zelv.exe"},
         std::string("D:\\Apps\\\\Zelvane\\zelv.exe")},
        {"an empty ProgramFiles counts as unset", APP, "", {"\\Zelvane\\zelv.exe", DEFAULT_INSTALLED},
         DEFAULT_INSTALLED},
        {"own path unknown", std::nullopt, std::nullopt, {DEFAULT_INSTALLED}, notice("failed")},
        {"own path without a folder", "zelv-app.exe", std::nullopt, {"zelv.exe", DEFAULT_INSTALLED}, notice("failed")},
        {"program missing", APP, std::nullopt, {}, notice("no_zelv")},
    };
#ifdef _WIN32
    // Added on Windows alone, because elsewhere a backslash is an ordinary character in a file
    // name and this path would have no folder.
    cases.push_back({"a Windows path", "C:\\Zelvane\\zelv-app.exe", std::nullopt, {"C:\\Zelvane\\zelv.exe"},
                     std::string("C:\\Zelvane\\zelv.exe")});
#endif
    for (const Case& c : cases) {
        FakeSystem fake;
        fake.self = c.self;
        fake.program_files = c.program_files;
        fake.files = c.files;
        EXPECT_EQ(locate_service_program(fake.system()), c.expected) << c.why;
    }
}

TEST(LocateServiceProgram, AProgramFilesThatIsNoUnicodeTextFallsBack) {
    testing::ScopedEnv restore({{"ProgramFiles", std::nullopt}});
    testing::set_env_not_unicode("ProgramFiles", "D:\\");
    FakeSystem fake;
    // Nothing lies next to the app, so the search has to go on to ProgramFiles. Finding the
    // default path then shows that the unreadable value was treated like an unset one.
    fake.files = {DEFAULT_INSTALLED};
    InstallSystem system = fake.system();
    // Only this function is replaced, so the own path and the files still come from the fake.
    system.get_env = system_install().get_env;  // the system's own reading of the variable
    EXPECT_EQ(locate_service_program(system), (std::variant<std::string, Problem>(DEFAULT_INSTALLED)));
}

// Exit code 0 means success and 1223 means that the user declined. The codes 1 and 3 stand for
// other results, and both lead to the same failure notice.
TEST(InstallFlows, EachExitCodeQueuesOneEvent) {
    struct Case {
        const char* why;
        std::uint32_t code;
        ServiceEvent install;
        ServiceEvent remove;
    };
    const Case cases[] = {
        {"done", 0, event::Installed{}, event::Removed{}},
        {"the user declined", 1223, event::Problem{notice("install_cancelled")},
         event::Problem{notice("remove_cancelled")}},
        {"code 1", 1, event::Problem{notice("install_failed")}, event::Problem{notice("remove_failed")}},
        {"code 3", 3, event::Problem{notice("install_failed")}, event::Problem{notice("remove_failed")}},
    };
    for (const Case& c : cases) {
        for (const bool install : {true, false}) {
            // A fresh fake and a fresh SharedState for each direction keep runs and events of an
            // earlier pass out of this one.
            FakeSystem fake;
            fake.files = {BESIDE};
            fake.code = c.code;
            SharedState shared;
            install ? run_install(fake.system(), shared) : run_remove(fake.system(), shared);
            EXPECT_EQ(shared.pop_event(), install ? c.install : c.remove) << c.why;
            // The second pop finds the queue empty, which proves that the flow queued exactly one
            // event.
            EXPECT_FALSE(shared.pop_event()) << c.why;
            // One run is expected in either direction, and removal also passes --purge.
            const std::vector<std::vector<std::string>> expected_runs = {
                install ? std::vector<std::string>{BESIDE, "install"}
                        : std::vector<std::string>{BESIDE, "uninstall", "--purge"}};
            EXPECT_EQ(fake.runs, expected_runs) << c.why;
        }
    }
}

// The files are empty in both rows, so the slug tells which check came first: an unknown own path
// gives "failed" before a missing program could give "no_zelv".
TEST(InstallFlows, WithoutTheProgramNothingRuns) {
    struct Case {
        const char* why;
        std::optional<std::string> self;
        const char* slug;
    };
    const Case cases[] = {
        {"program missing", APP, "no_zelv"},
        {"own path unknown", std::nullopt, "failed"},
    };
    for (const Case& c : cases) {
        for (const bool install : {true, false}) {
            FakeSystem fake;
            fake.self = c.self;
            SharedState shared;
            install ? run_install(fake.system(), shared) : run_remove(fake.system(), shared);
            EXPECT_EQ(shared.pop_event(), ServiceEvent(event::Problem{notice(c.slug)})) << c.why;
            EXPECT_FALSE(shared.pop_event());
            // A failed search must end the flow before the runner is called, or the user would be
            // asked for permission for nothing.
            EXPECT_TRUE(fake.runs.empty()) << c.why << ": no elevation prompt";
        }
    }
}

// Covers the step between finding the program and getting its exit code. The real runner is used
// here because the fake one cannot fail to start.
TEST(InstallFlows, AProgramThatCannotStartIsAFailure) {
#ifndef _WIN32
    if (platform::path_exists("/usr/bin/pkexec")) GTEST_SKIP() << "pkexec would ask for a password";
#endif
    testing::TempDir dir;
    // In C++20 u8string returns char8_t text, which does not convert to std::string, so its bytes
    // are copied one by one. The result is the path in UTF-8.
    const std::u8string folder8 = dir.path().u8string();
    const std::string folder(folder8.begin(), folder8.end());
    FakeSystem fake;
    fake.self = folder + "/zelv-app.exe";
    fake.files = {folder + "/zelv.exe"};  // said to exist, but is not there to run
    fake.real_runner = true;
    SharedState shared;
    run_install(fake.system(), shared);
    // A failed start leads to the same notice as a bad exit code, so the user sees one text for
    // both.
    EXPECT_EQ(shared.pop_event(), ServiceEvent(event::Problem{notice("install_failed")}));
}

}  // namespace
}  // namespace zelv

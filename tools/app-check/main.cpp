// app-check: the real window program from outside, on a display of its own (see run.sh).
#include <gtest/gtest.h>

#ifdef _WIN32
#include "desktop.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // What the programs under test start, the tray above all, ends with this check.
    zelv::desktop::end_children_with_this_process();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

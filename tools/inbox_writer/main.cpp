// Helper for the inbox tests: one writer among several racing the window program's reader.
//   inbox_writer FOLDER NAME COUNT   appends the lines "NAME 1" to "NAME COUNT" to the inbox
//                                    in FOLDER, one append each; exit 0 when every append
//                                    was reported done, else 1 after the error
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/inbox.h"
#include "platform/path_text.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: inbox_writer FOLDER NAME COUNT\n");
        return 2;
    }
    const auto folder = zelv::platform::path_from_utf8(argv[1]);
    const std::string name = argv[2];
    const int count = std::atoi(argv[3]);
    for (int i = 1; i <= count; ++i) {
        const zelv::Outcome written = zelv::append_inbox_command(folder, name + " " + std::to_string(i));
        if (!written) {
            std::fprintf(stderr, "%s\n", written.error().to_string().c_str());
            return 1;
        }
    }
    return 0;
}

// capture_peer flood BYTES    writes BYTES to standard output and to standard error, in
//                             turns of 4 KiB, so a reader that drains one first stalls
// capture_peer fail MESSAGE   writes MESSAGE to standard error and exits with 3
// capture_peer echo ARGS...   writes each argument as "[ARG]" on a line of its own
// capture_peer stdin          writes how many bytes standard input held
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// No line feeds, so text-mode output on Windows changes nothing.
char pattern_byte(std::size_t i, bool err) { return static_cast<char>('A' + (i * 7 + (err ? 3 : 0)) % 26); }

int flood(std::size_t bytes) {
    char block[4096];
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t n = std::min(sizeof block, bytes - done);
        for (int stream = 0; stream < 2; ++stream) {
            for (std::size_t i = 0; i < n; ++i) block[i] = pattern_byte(done + i, stream == 1);
            std::FILE* f = stream == 0 ? stdout : stderr;
            if (std::fwrite(block, 1, n, f) != n || std::fflush(f) != 0) return 1;
        }
        done += n;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "flood" && argc == 3) return flood(std::strtoul(argv[2], nullptr, 10));
    if (mode == "fail" && argc == 3) {
        std::fprintf(stderr, "  %s\n", argv[2]);
        return 3;
    }
    if (mode == "echo") {
        for (int i = 2; i < argc; ++i) std::printf("[%s]\n", argv[i]);
        return 0;
    }
    if (mode == "stdin") {
        std::size_t n = 0;
        while (std::fgetc(stdin) != EOF) ++n;
        std::printf("%zu\n", n);
        return 0;
    }
    std::fprintf(stderr, "capture_peer: unknown request\n");
    return 2;
}

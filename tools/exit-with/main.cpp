// exit-with FILE CODE [MORE...]: writes every argument after the program name, joined by
// single spaces, as one line to FILE, then ends with exit code CODE. Tests use it to see
// what a runner passed on and that the runner hands the code back.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    line += '\n';
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 2;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    return static_cast<int>(std::strtoul(argv[2], nullptr, 10));
}

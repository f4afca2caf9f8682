// fake-zelv PATH SCRIPT LOG
//
// Stands in for the service in tests, and for a person running the programs with
// ZELV_SOCKET=PATH: serves the pipe protocol at PATH (a named pipe on Windows, a Unix
// socket on Linux), one client after the other, answering each request line as SCRIPT says
// (see script.h). Every request line received is appended to LOG. LOG is created once PATH
// accepts clients, so a test can wait for it to appear.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "platform/pipe_server.h"
#include "script.h"

namespace zelv::fake {

namespace {

constexpr SteadyTime NO_DEADLINE = SteadyTime::max();
constexpr std::size_t REQUEST_LIMIT = 1 << 20;

bool write_all(ByteStream& client, std::string_view bytes) {
    while (!bytes.empty()) {
        auto written = client.write(bytes, NO_DEADLINE);
        if (!written || *written == 0) return false;
        bytes.remove_prefix(*written);
    }
    return true;
}

std::string read_request(ByteStream& client) {
    std::string line;
    char buffer[4096];
    while (line.size() < REQUEST_LIMIT) {
        auto got = client.read(std::span(buffer), NO_DEADLINE);
        if (!got || *got == 0) break;
        line.append(buffer, *got);
        if (const auto feed = line.find('\n'); feed != std::string::npos) {
            line.resize(feed);
            break;
        }
    }
    return line;
}

std::string command_word(const std::string& line) {
    const auto request = nlohmann::json::parse(line, nullptr, false);
    if (request.is_object() && request.contains("cmd") && request["cmd"].is_string()) return request["cmd"];
    return {};
}

void serve(ByteStream& client, Script& script, std::ofstream& log) {
    const std::string request = read_request(client);
    log << request << '\n' << std::flush;
    const auto answer = script.next(command_word(request));
    if (!answer) return;
    switch (answer->behaviour) {
    case Behaviour::reply: write_all(client, answer->text); break;
    case Behaviour::pieces:
        for (std::size_t at = 0; at < answer->text.size(); at += answer->count) {
            if (!write_all(client, std::string_view(answer->text).substr(at, answer->count))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        break;
    case Behaviour::close: break;
    case Behaviour::hang: {
        char sink[256];
        for (;;) {
            auto got = client.read(std::span(sink), NO_DEADLINE);
            if (!got || *got == 0) break;
        }
        break;
    }
    case Behaviour::flood: {
        const std::string block(64 * 1024, 'x');
        for (std::size_t left = answer->count; left > 0;) {
            const std::size_t n = std::min(left, block.size());
            if (!write_all(client, std::string_view(block).substr(0, n))) break;
            left -= n;
        }
        break;
    }
    }
}

int run(const std::string& path, const std::string& script_file, const std::string& log_file) {
    std::ifstream in(script_file, std::ios::binary);
    if (!in) {
        std::cerr << "fake-zelv: cannot read " << script_file << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = Script::parse(text.str());
    if (!script) {
        std::cerr << "fake-zelv: " << script.error().to_string() << "\n";
        return 1;
    }
    auto listener = platform::listen_pipe(path);
    if (!listener) {
        std::cerr << "fake-zelv: listening on " << path << ": " << listener.error().to_string() << "\n";
        return 1;
    }
    std::ofstream log(log_file, std::ios::binary | std::ios::trunc);
    if (!log) {
        std::cerr << "fake-zelv: cannot write " << log_file << "\n";
        return 1;
    }
    log.flush();
    for (;;) {
        auto client = (*listener)->accept();
        if (!client) {
            std::cerr << "fake-zelv: " << client.error().to_string() << "\n";
            return 1;
        }
        serve(**client, *script, log);
    }
}

}  // namespace

}  // namespace zelv::fake

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: fake-zelv PATH SCRIPT LOG\n";
        return 2;
    }
    return zelv::fake::run(argv[1], argv[2], argv[3]);
}

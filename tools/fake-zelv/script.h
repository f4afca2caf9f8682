#pragma once
// What fake-zelv answers, by command word. One line per answer:
//
//   WORD reply TEXT      send TEXT as it is (write the line feed as \n)
//   WORD pieces N TEXT   send TEXT N bytes at a time, a few milliseconds apart
//   WORD close           close without answering
//   WORD hang            never answer; wait until the client gives up
//   WORD flood N         send N bytes of "x" and no line feed
//
// WORD is a request's "cmd" ("status", "pair", ...) or "*" for any command without a line
// of its own. TEXT takes the escapes \n \r \t \\ and \xHH, so invalid UTF-8 and NUL bytes
// can be sent too. Several lines for one word answer its requests in turn, the last one
// again and again. Empty lines and lines that begin with "#" are skipped.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace zelv::fake {

enum class Behaviour { reply, pieces, close, hang, flood };

struct Answer {
    Behaviour behaviour = Behaviour::close;
    std::string text;        // reply, pieces
    std::size_t count = 0;   // pieces: bytes per piece; flood: bytes
};

class Script {
public:
    static Result<Script> parse(const std::string& text);
    // The next answer to a request with this command word; none when nothing fits.
    std::optional<Answer> next(const std::string& word);

private:
    std::map<std::string, std::vector<Answer>> answers_;
    std::map<std::string, std::size_t> used_;
};

}  // namespace zelv::fake

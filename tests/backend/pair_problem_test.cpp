/*
 * Checks the exact texts that pair_problem makes from a pairing failure and that problem_new
 * leaves the detail text empty. A table pairs a failure kind and its tries_left with a whole
 * Problem, and one loop compares them, so a change to a single character of a text fails here. The
 * sentences that several rows share are constants, which keeps those rows identical.
 */
#include "backend/pair_problem.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

constexpr const char* ASK = "Ask whoever sent you the invite for a new one.";
// Two failures use this sentence with ASK: the locked kind, and the wrong kind once no tries are
// left.
constexpr const char* STOPPED = "That code has been tried too many times, so it has stopped working.";

TEST(PairProblem, EveryKind) {
    struct Row {
        PairFailure failure;
        Problem expected;
    };
    // The wrong kind shows how tries_left picks the text: 1 gives "1 more try", 2 and 255 give
    // "more tries", and 0 drops the count for STOPPED while the slug stays "wrong". In the other
    // rows tries_left is 0.
    const Row rows[] = {
        {{PairFailureKind::bad_code, 0},
         {"bad_code", "That does not look like a pairing code.",
          "Copy the code from your invite. It has 8 letters and digits in two groups of four, and never uses 0, O, "
          "1 or I.",
          ""}},
        {{PairFailureKind::wrong, 1},
         {"wrong", "That code is not right.",
          "Check each character and try again. 1 more try before this code stops working.", ""}},
        {{PairFailureKind::wrong, 2},
         {"wrong", "That code is not right.",
          "Check each character and try again. 2 more tries before this code stops working.", ""}},
        {{PairFailureKind::wrong, 255},
         {"wrong", "That code is not right.",
          "Check each character and try again. 255 more tries before this code stops working.", ""}},
        {{PairFailureKind::wrong, 0}, {"wrong", STOPPED, ASK, ""}},
        {{PairFailureKind::expired, 0}, {"expired", "That invite has run out. Invites last 7 days.", ASK, ""}},
        {{PairFailureKind::used, 0},
         {"used", "That code has already been used.",
          "Each code works once. Ask whoever sent you the invite for a new one.", ""}},
        {{PairFailureKind::locked, 0}, {"locked", STOPPED, ASK, ""}},
        {{PairFailureKind::busy, 0}, {"busy", "Too many tries from this address.", "Wait a minute and try again.", ""}},
        {{PairFailureKind::no_answer, 0},
         {"no_answer", "The server did not answer.",
          "Check the server address and try again. If it keeps happening, try another connection or ask whoever "
          "sent you the invite.",
          "No reply on UDP port 7400. Check the server's firewall and this network."}},
        {{PairFailureKind::tampered, 0},
         {"tampered", "The server's answer failed its security check.",
          "Check the code. If it is right, something on this network may be interfering, so try another "
          "connection.",
          "The reply failed authentication: a wrong code, or something changed it on the way."}},
        {{PairFailureKind::no_server, 0},
         {"no_server", "That server address could not be found.",
          "Check the spelling. Your invite has the right address, or ask whoever sent it.",
          "The server name did not resolve. Try the server's IP address."}},
    };
    for (const auto& row : rows) {
        // The cast prints the count as a number even if its type is one byte wide, which a stream
        // would print as a character. The slug alone would not tell the four "wrong" rows apart.
        EXPECT_EQ(pair_problem(row.failure), row.expected)
            << row.expected.slug << " tries_left=" << int(row.failure.tries_left);
    }
}

TEST(ProblemNew, LeavesDetailEmpty) {
    const Problem p = problem_new("old_service", "what", "next");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(p, (Problem{"old_service", "what", "next", ""}));
}

}  // namespace
}  // namespace zelv

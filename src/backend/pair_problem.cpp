/*
 * Maps each pairing failure to a notice with a fixed slug, a sentence on what happened and one on
 * what to do next. Three kinds also carry a technical detail, which with_detail() adds to a notice
 * that problem_new() has built with an empty one. Only the wrong-code notice varies, with the
 * number of tries left.
 */
#include "backend/pair_problem.h"

#include "backend/exchange_notices.h"

namespace zelv {

namespace {

constexpr const char* ASK_FOR_NEW = "Ask whoever sent you the invite for a new one.";
constexpr const char* STOPPED_WORKING = "That code has been tried too many times, so it has stopped working.";

// Takes the notice by value and hands the same object back, so the call can wrap problem_new()
// inside a return statement.
Problem with_detail(Problem p, std::string detail) {
    p.detail = std::move(detail);
    return p;
}

}  // namespace

// The last member, detail, stays empty, which is how a notice says it has none.
Problem problem_new(std::string slug, std::string what, std::string next) {
    return Problem{std::move(slug), std::move(what), std::move(next), {}};
}

Problem pair_problem(PairFailure failure) {
    switch (failure.kind) {
    case PairFailureKind::bad_code:
        return problem_new("bad_code", "That does not look like a pairing code.",
                           "Copy the code from your invite. It has 8 letters and digits in two groups of four, "
                           "and never uses 0, O, 1 or I.");
    case PairFailureKind::wrong:
        // Zero tries left gives the same texts as the locked kind but keeps the slug "wrong", so
        // code that compares slugs still sees two cases.
        if (failure.tries_left == 0) return problem_new("wrong", STOPPED_WORKING, ASK_FOR_NEW);
        // The count is a std::uint8_t, which to_string() widens to an integer and prints as
        // digits: 3 gives "3 more tries before", 1 gives "1 more try before".
        return problem_new("wrong", "That code is not right.",
                           "Check each character and try again. " + std::to_string(failure.tries_left) + " more " +
                               (failure.tries_left == 1 ? "try" : "tries") + " before this code stops working.");
    case PairFailureKind::expired:
        return problem_new("expired", "That invite has run out. Invites last 7 days.", ASK_FOR_NEW);
    case PairFailureKind::used:
        // The second sentence repeats ASK_FOR_NEW word for word, so a change of wording there has
        // to be made here too.
        return problem_new("used", "That code has already been used.",
                           "Each code works once. Ask whoever sent you the invite for a new one.");
    case PairFailureKind::locked:
        return problem_new("locked", STOPPED_WORKING, ASK_FOR_NEW);
    case PairFailureKind::busy:
        return problem_new("busy", "Too many tries from this address.", "Wait a minute and try again.");
    case PairFailureKind::no_answer:
        return with_detail(problem_new("no_answer", "The server did not answer.",
                                       "Check the server address and try again. If it keeps happening, try "
                                       "another connection or ask whoever sent you the invite."),
                           "No reply on UDP port 7400. Check the server's firewall and this network.");
    case PairFailureKind::tampered:
        return with_detail(problem_new("tampered", "The server's answer failed its security check.",
                                       "Check the code. If it is right, something on this network may be "
                                       "interfering, so try another connection."),
                           "The reply failed authentication: a wrong code, or something changed it on the way.");
    case PairFailureKind::no_server:
        return with_detail(problem_new("no_server", "That server address could not be found.",
                                       "Check the spelling. Your invite has the right address, or ask whoever "
                                       "sent it."),
                           "The server name did not resolve. Try the server's IP address.");
    }
    // The switch has no default, which lets a compiler warn when a new kind lacks a case; a value
    // outside the enumeration ends up here.
    return failed_problem();  // no other kind exists
}

}  // namespace zelv

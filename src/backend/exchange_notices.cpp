/*
 * Builds the problems shown when an exchange fails or is refused; a slug can steer code too, as
 * apply_exchange_outcome() compares "no_permission" to choose the service state.
 */
#include "backend/exchange_notices.h"

#include "backend/pair_problem.h"

namespace zelv {

Problem problem_for_unreachable_service(const Error& error) {
    // The chain has at most one system I/O error, at its root.
    if (error.has_io_kind(IoKind::permission_denied)) {
        Problem p = problem_new("no_permission", "This account may not talk to the Zelvane service.",
                                "Open Zelvane on this account and let it set up, or sign in as an administrator.");
        p.detail = "Run: sudo zelv install --owner $(id -u).";
        return p;
    }
    // Every other failure ends here, a passed deadline or an undecodable reply as much as a
    // missing pipe.
    Problem p = problem_new("no_service", "The Zelvane service is not running.",
                            "Open Zelvane and press Set up Zelvane. If that does not help, restart this computer.");
    p.detail = "Open a terminal as Administrator and run: zelv install.";
    return p;
}

Problem old_service_problem() {
    return problem_new("old_service", "The Zelvane service on this computer is out of date.",
                       "Update Zelvane, then try again.");
}

// Used when a refusal has neither a problem nor a message beginning with "bad request".
Problem failed_problem() {
    return problem_new("failed", "Zelvane could not finish that.",
                       "Try again. If it keeps happening, restart this computer.");
}

}  // namespace zelv

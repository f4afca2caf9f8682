// Turning the backend's output into the window's state, and the setup form's actions.
#include <utility>

#include "app/app.h"
#include "backend/pair_problem.h"
#include "core/unicode_text.h"
#include "proto/pair_code.h"

namespace zelv {

namespace {

Problem bad_server_problem() {
    return problem_new("bad_server", "Enter your server's address first.",
                       "It comes with your invite, next to the code.");
}

Problem bad_key_problem() {
    return problem_new("bad_key", "Enter your key first.",
                       "Whoever set up your server gives you this. An invite is simpler, if you have one.");
}

Problem not_started_problem() {
    return problem_new("not_started", "Zelvane is installed, but its service has not started yet.",
                       "Wait a moment and try again. If that fails, restart this computer.");
}

// Inherits the call operator of each lambda it is given, so std::visit picks the one whose
// parameter matches the event held. An event type without a lambda fails to compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

void App::poll_backend() {
    // Read before take_status() replaces status; it is what reveals a change from waiting to
    // connected.
    const bool was_waiting = status.waiting;
    while (auto next = backend->take_status()) take_status(std::move(*next));
    // Statuses, service state and events are all taken before move_step_on(), which judges the
    // step they leave by the newest status.
    reach = backend->service_state();
    while (auto event = backend->pop_event()) take_event(std::move(*event));
    // Acceptance can come long after move_step_on() went to Idle on a waiting status, so its
    // connected branch would miss it.
    if (was_waiting && status.state == ConnState::connected) celebrate = true;
    move_step_on();
}

void App::take_status(Status next) {
    total_history.push(next.down_bps);
    for (const auto& link : next.links) {
        // Never removed: a link that comes back continues its graphs.
        LinkHistory& history = link_history.try_emplace(link.name).first->second;
        history.down_history.push(link.down_bps);
        history.rtt_history.push(link.rtt_ms);
    }
    // While server_locked is set, statuses leave the field's text alone. The move into status
    // comes last because the lines above still read next.
    if (!server_locked) server_field = next.server;
    status = std::move(next);
}

void App::take_event(ServiceEvent event) {
    std::visit(Visitor{
                   [&](event::Paired&) {
                       code_field.clear();
                       server_locked = false;
                       invite_loaded = false;
                       step = Step::Connecting;
                       step_since = clock_->now();
                   },
                   [&](event::Problem& notice) {
                       problem = std::move(notice.problem);
                       step = Step::Idle;
                       resubmit_after_install = false;
                       // A failed removal goes back to Confirm, so that it can be tried again
                       // instead of staying in Removing.
                       if (remove_stage == RemoveStage::Removing) remove_stage = RemoveStage::Confirm;
                   },
                   [&](event::Installed&) {
                       step = Step::AwaitService;
                       step_since = clock_->now();
                   },
                   [&](event::Removed&) { remove_stage = RemoveStage::Removed; },
               },
               event);
}

void App::move_step_on() {
    if (step == Step::AwaitService) {
        // Tested before the time limit, so a service found ready on a late poll still counts as
        // started.
        if (reach == ServiceReach::ready) {
            step = Step::Idle;
            // The flag is cleared first, so the form is sent once per install.
            if (std::exchange(resubmit_after_install, false)) submit();
        } else if (clock_->now() - step_since > SERVICE_START_LIMIT) {
            step = Step::Idle;
            resubmit_after_install = false;
            problem = not_started_problem();
        }
        // Also leaves after submit() has set Connecting: the status at hand is older than that
        // request and must not end the step.
        return;
    }
    if (step != Step::Connecting) return;
    switch (status.state) {
    case ConnState::connecting:
        if (status.waiting) {  // paired; the server's administrator has still to accept us
            step = Step::Idle;
            repairing = false;
        }
        break;
    case ConnState::connected:
        step = Step::Idle;
        repairing = false;
        celebrate = true;
        break;
    case ConnState::disconnected:
    case ConnState::reconnecting:
    case ConnState::paused:
        // Without a problem the attempt may still go on: wait for a change or a Cancel.
        if (status.problem) {
            step = Step::Idle;
            problem = status.problem;
        }
        break;
    }
}

void App::submit() {
    problem.reset();
    if (reach != ServiceReach::ready) {
        // The form is sent again once the new service answers, if it is complete now.
        resubmit_after_install = !validate_form();
        // Installing goes ahead even with an incomplete form; its problem is not shown, and the
        // flag then stays false.
        step = Step::Installing;
        backend->install();
        return;
    }
    if (auto invalid = validate_form()) {
        problem = std::move(invalid);
        return;
    }
    std::string server(trim_white_space(server_field));
    if (key_mode) {
        // std::exchange empties key_field as the key leaves, while a pairing code below stays in
        // its field until Paired clears it.
        backend->send(command::Connect{std::move(server), std::exchange(key_field, {})});
        server_locked = false;
        step = Step::Connecting;
        step_since = clock_->now();
    } else {
        backend->send(command::Pair{std::move(server), code_field});
        step = Step::CheckingCode;
    }
}

// Gives the first problem only, server before key or code, and nullopt for a complete form.
std::optional<Problem> App::validate_form() const {
    if (trim_white_space(server_field).empty()) return bad_server_problem();
    if (key_mode) {
        if (key_field.empty()) return bad_key_problem();  // a key of spaces is the user's to send
        return std::nullopt;
    }
    if (!parse_pair_code(code_field)) return pair_problem({PairFailureKind::bad_code, 0});
    return std::nullopt;
}

void App::cancel() {
    step = Step::Idle;
    // An Installed event may still arrive and set AwaitService; with the flag cleared, a ready
    // service then leads to Idle without a submit.
    resubmit_after_install = false;
    backend->send(command::Disconnect{});
}

}  // namespace zelv

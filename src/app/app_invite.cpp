// An invite link applied to the setup form.
#include "app/app.h"
#include "app/invite.h"

namespace zelv {

void App::apply_invite(std::string_view text) {
    // Whatever the outcome, the setup form shows, in pairing-code mode.
    repairing = true;
    celebrate = false;
    key_mode = false;
    auto values = invite_form_values(text);
    if (auto* refused = std::get_if<Problem>(&values)) {
        problem = std::move(*refused);  // the form keeps what it held
        return;
    }
    auto& invite = std::get<Invite>(values);
    server_field = std::move(invite.server);
    code_field = std::move(invite.code);
    invite_name = std::move(invite.name);
    server_locked = true;
    invite_loaded = true;
    problem.reset();
}

}  // namespace zelv

#pragma once
// The bodies of the setup screen's two notice cards: the invite that filled the form, and the
// helper service that has to be installed (or let this account in) first.
#include <optional>
#include <string>
#include <string_view>

#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

void draw_invite_card(Ui& ui, const Palette& palette, std::string_view server, const std::optional<std::string>& name);

// `no_access`: the service is installed but refused this account.
void draw_service_card(Ui& ui, const Palette& palette, bool no_access);

}  // namespace zelv

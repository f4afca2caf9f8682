/*
 * Picks a link's words from the link's own fields, with no state of its own.
 */
#include "ui/screens/link_card_text.h"

#include <charconv>
#include <cmath>

#include "ui/link_kind.h"

namespace zelv {

LinkState link_state(const Link& link, const Palette& palette) {
    if (link.up) return {"Active", "Carrying traffic now.", palette.good};
    // Tested before the route, so a link the user turned off says so even when it also has no
    // internet.
    if (link.tier == Tier::off) {
        return {"Turned off", "You turned this one off, so Zelvane leaves it alone.", palette.text_faint};
    }
    if (!link.has_route) return {"No internet", "This one has no way to the internet right now.", palette.text_faint};
    if (link.tier == Tier::backup) {
        return {"Standing by", "Ready to take over if the others stop working.", palette.text_muted};
    }
    return {"Ready", "Works, and Zelvane uses it once you connect.", palette.text_muted};
}

std::string link_title(const Link& link) { return link.label ? *link.label : std::string(kind_name(link.kind)); }

std::string delay_text(double rtt_ms) {
    if (!std::isfinite(rtt_ms)) return "\u2013";
    char buf[400];  // room for the largest double without decimals
    // Rounds to whole milliseconds, so 23.6 becomes "24 ms". to_chars ignores the locale and
    // writes no terminating zero, which is why the string is cut at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, rtt_ms, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr) + " ms";
}

}  // namespace zelv

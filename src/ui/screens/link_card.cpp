/*
 * Draws one link's card and passes a tier choice on to the service. The card opens its ids and its
 * frame, then the header, the history (only while the link is up) and the tier picker each take a
 * row from the Ui, from top to bottom. The link is read and not changed: the picker hands its
 * choice back, and the command goes out after the frame and the ids are closed. The selection
 * therefore moves only when the link passed in carries the new tier.
 */
#include "ui/screens/link_card.h"

#include <optional>
#include <string>

#include "app/app.h"
#include "app/rate_text.h"
#include "ui/kit.h"
#include "ui/link_kind.h"
#include "ui/rate_graph.h"
#include "ui/screens/link_card_text.h"

namespace zelv {

namespace {

constexpr float HEADER_HEIGHT = 42;
constexpr float TEXT_X = 54;     // title and state line, from the card's inner left
constexpr float FIRST_LINE = 12;  // centres from the header's top
constexpr float SECOND_LINE = 31;
constexpr float HISTORY_HEIGHT = 44;
constexpr float PICKER_HEIGHT = 32;
// Between a long title or name, cut to fit, and the numbers at the right.
constexpr float COLUMN_GAP = 8;

// Kind tile, title, state line, and while up the speed and the delay at the right.
void draw_link_header(Ui& ui, const Palette& palette, const Link& link, const std::string& title) {
    const Rect row = ui.take_row(HEADER_HEIGHT);
    Painter painter = ui.painter();
    // A link that is down but has a route keeps its kind's colour; only one with neither turns
    // grey.
    const bool lit = link.up || link.has_route;
    const Colour kind = kind_colour(link.kind, palette);
    const Rect tile = Rect::from_size(row.min, ImVec2(HEADER_HEIGHT, HEADER_HEIGHT));
    painter.rect_fill(tile, 10, lit ? scaled(kind, 0.14f) : palette.sunken);
    draw_link_kind_icon(painter, tile.expanded(-9), link.kind, lit ? kind : palette.text_faint);

    const float x = row.min.x + TEXT_X;
    const float first = row.min.y + FIRST_LINE;
    const float second = row.min.y + SECOND_LINE;
    // A long title or name is cut short of the numbers; the accessible names keep it whole.
    const RateText rate = format_rate(link.down_bps);
    const std::string delay = delay_text(link.rtt_ms);
    // Both lines may run to the row's right edge until the numbers of a link that is up claim room
    // there.
    float first_end = row.max.x, second_end = row.max.x;
    if (link.up) {
        // Has to match the fonts and the 4-point gap used when the speed is drawn below, or the
        // title would run into it. With a unit 30 points wide and a number 20 wide, the title ends
        // 30 + 4 + 20 + 8 = 62 points before the edge.
        first_end -= painter.measure(proportional(12), rate.unit).x + 4 + painter.measure(semi(16), rate.number).x;
        first_end -= COLUMN_GAP;
        second_end -= painter.measure(proportional(12), delay).x + COLUMN_GAP;
    }
    text_at(painter, ImVec2(x, first), Anchor::left_centre, fit_text(painter, semi(14), title, first_end - x), semi(14),
            palette.text);
    const LinkState state = link_state(link, palette);
    const std::string after_name = "  \u00b7  " + std::string(state.word);
    // Only the name gives way when the line is too long: the separator and the state word are
    // measured first, and the name is fitted into what they leave.
    const float name_room = second_end - x - painter.measure(proportional(12), after_name).x;
    const std::string line = fit_text(painter, proportional(12), link.name, name_room) + after_name;
    const Rect line_rect = text_at(painter, ImVec2(x, second), Anchor::left_centre, line, proportional(12), state.colour);
    explain_rect(ui, line_rect, "state", title + " " + std::string(state.word), state.explanation, palette.text,
                 palette.accent);
    // Room for the numbers was set aside only for a link that is up; drawn for one that is down,
    // they could cover its title and state.
    if (!link.up) return;

    const Rect unit =
        text_at(painter, ImVec2(row.max.x, first), Anchor::right_centre, rate.unit, proportional(12), palette.text_muted);
    // Placed from the unit's measured left edge, so the pair stays flush right whatever the unit's
    // width.
    const Rect number =
        text_at(painter, ImVec2(unit.min.x - 4, first), Anchor::right_centre, rate.number, semi(16), palette.text);
    // The smaller of the two top left corners and the larger of the bottom right ones, taken per
    // axis, make one area that includes the gap between number and unit.
    const Rect both{ImMin(number.min, unit.min), ImMax(number.max, unit.max)};
    explain_rect(ui, both, "rate", title + " speed " + rate.number + " " + std::string(rate.unit),
                 "Download speed over this connection right now.", palette.text, palette.accent);
    const Rect delay_rect =
        text_at(painter, ImVec2(row.max.x, second), Anchor::right_centre, delay, proportional(12), palette.pending);
    explain_rect(ui, delay_rect, "delay", title + " delay " + delay,
                 "How long a packet takes to reach the server and back.", palette.text, palette.accent);
}

// The download graph with the delay line over it, above a rule.
void draw_link_history(App& app, Ui& ui, const Palette& palette, const Link& link) {
    const Rect row = ui.take_row(HISTORY_HEIGHT);
    Painter painter = ui.painter();
    // A line is centred on its coordinates, so half a point up keeps the 1-point rule inside the
    // row.
    painter.line(ImVec2(row.min.x, row.max.y - 0.5f), ImVec2(row.max.x, row.max.y - 0.5f), 1, palette.border);
    const auto history = app.link_history.find(link.name);
    // The row is already taken and the rule drawn, so a card without recorded history has the same
    // height as one with it. Looking up with find adds no entry to the App's map.
    if (history == app.link_history.end()) return;
    const auto down = history->second.down_history.samples();
    draw_rate_graph(painter, row, down, graph_scale(down, 1e6f, 1.1f), kind_colour(link.kind, palette));
    // The delay is scaled by its own samples, apart from the speed, so the heights of the two
    // curves cannot be compared with each other.
    const auto rtt = history->second.rtt_history.samples();
    // A line needs two points; a single sample draws nothing.
    if (rtt.size() < 2) return;
    painter.polyline(graph_points(row, rtt, graph_scale(rtt, 20, 1.3f)), 1.1f, scaled(palette.pending, 0.75f));
}

// Four segments over a track; the highlight slides to the tier the service reports.
std::optional<Tier> draw_tier_picker(Ui& ui, const Palette& palette, const Link& link) {
    const Rect track = ui.take_row(PICKER_HEIGHT);
    Painter painter = ui.painter();
    painter.rect_fill(track, 10, palette.sunken);
    // The 4 has to equal the size of TIER_SEGMENTS, or the click areas would not fill the track.
    const float s = track.width() / 4;
    // The tier's number serves as a position counted in segments, which holds only while
    // TIER_SEGMENTS is ordered by that number. On a 400-point track s is 100, so a value of 1.5
    // during the slide puts the highlight between 150 and 250, less the 3-point inset.
    const float p = ui.animate_value(ui.make_id("tier-highlight"), static_cast<float>(link.tier), TIER_SLIDE);
    const Rect highlight = Rect{ImVec2(track.min.x + p * s, track.min.y), ImVec2(track.min.x + p * s + s, track.max.y)}
                               .expanded(-3);
    painter.rect_fill(highlight, 8, palette.raised);
    if (!palette.is_dark) painter.rect_stroke(highlight, 8, 1, palette.border, StrokeAlign::inside);

    std::optional<Tier> chosen;
    for (std::size_t i = 0; i < TIER_SEGMENTS.size(); ++i) {
        const TierSegment& segment = TIER_SEGMENTS[i];
        const float left = track.min.x + static_cast<float>(i) * s;
        const Rect rect{ImVec2(left, track.min.y), ImVec2(left + s, track.max.y)};
        // Follows the link's tier and not the last click, so a clicked segment is not marked until
        // the link itself reports that tier.
        const bool current = segment.tier == link.tier;
        const Interaction r =
            ui.interact(ui.make_id(segment.label), rect, Sense::click, Role::choice, segment.label, {.selected = current});
        const Colour colour = current ? palette.text : r.hovered ? scaled(palette.text, 0.8f) : palette.text_muted;
        text_at(painter, rect.centre(), Anchor::centre_centre, segment.label, proportional(12), colour);
        draw_focus_ring(painter, r, rect.expanded(-1), 8, palette.accent);
        hover_text(ui, r, segment.tooltip, palette.text);
        if (r.clicked && !current) chosen = segment.tier;
    }
    return chosen;
}

}  // namespace

void draw_link_card(App& app, const Palette& palette, Ui& ui, const Link& link, std::size_t twin) {
    // Named after the link, so focus and the highlight follow it when the list reorders; a
    // twin of an earlier link adds its count.
    ui.push_id(link.name);
    if (twin > 0) ui.push_id(std::to_string(twin));
    ui.begin_framed(FrameStyle{16, 16, palette.card, 1, palette.border});
    draw_link_header(ui, palette, link, link_title(link));
    if (link.up) {
        ui.space(12);
        draw_link_history(app, ui, palette, link);
    }
    ui.space(12);
    const std::optional<Tier> chosen = draw_tier_picker(ui, palette, link);
    // Frame and ids are closed in the reverse order of their opening. The second test of twin
    // pairs the inner pop with its push; an unmatched one would shift the ids of whatever is drawn
    // next.
    ui.end_framed();
    if (twin > 0) ui.pop_id();
    ui.pop_id();
    // The command identifies the link by name alone, so the cards of twins send the same command
    // for the same tier.
    if (chosen) app.backend->send(command::SetTier{link.name, *chosen});
}

// For the names A, B, A the results are 0, 0 and 1. An index past the end gives 0 instead of
// reading outside the span.
std::size_t twins_before(std::span<const Link> links, std::size_t index) {
    if (index >= links.size()) return 0;
    std::size_t twins = 0;
    for (std::size_t i = 0; i < index; ++i) twins += links[i].name == links[index].name;
    return twins;
}

}  // namespace zelv

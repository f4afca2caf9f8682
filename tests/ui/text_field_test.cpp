// The text field through the headless harness: the focus order, typing through ImGui's input
// queue, Enter, paste, the masked field's secrecy, the caller's text while editing, the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "print.h"
#include "support/ui/harness.h"
#include "ui/kit.h"

namespace zelv {
namespace {

using testing::UiHarness;

// A button, the field and a text button, with what the field reported.
struct FieldPage {
    // The caller's text, passed to the field on each frame and changed by it in place. The tests
    // read the result of typing from here.
    std::string text;
    TextFieldOptions options{.name = "Server"};
    bool disabled_area = false;
    std::optional<std::string> push;          // the caller replaces the text before the next frame
    std::function<void(std::string&)> rewrite;  // the caller's normaliser, after a change
    // Each counter adds up the flags reported frame by frame, so an event reported in two frames
    // would count twice. The tests use this to prove that something happened exactly once.
    int before_clicks = 0, after_clicks = 0, changes = 0, submits = 0, losses = 0;
    TextFieldInteraction last;

    // The scene captures this, so the page must stay in place for as long as frames are drawn with
    // it.
    UiHarness::Scene scene() {
        return [this](Ui& ui, const Palette& p) {
            before_clicks += draw_button(ui, p, "before", "Before", ButtonStyle::Primary, 0).clicked;
            // The exchange empties push, so the replacement happens in one frame only. It comes
            // before the field is drawn, which therefore meets the new text in that same frame.
            if (push) text = *std::exchange(push, std::nullopt);
            {
                // The scope closes right after the field, so the buttons on either side stay
                // usable and Tab still has somewhere to go.
                DisabledScope area(ui, disabled_area);
                last = draw_text_field(ui, p, "server", text, options);
            }
            // This runs after the field has been drawn, so the field first sees the rewritten text
            // in the next frame, as a text that differs from the one it was editing.
            if (last.changed && rewrite) rewrite(text);
            changes += last.changed;
            submits += last.submitted;
            losses += last.focus_lost;
            after_clicks += draw_text_button(ui, p.accent, "after", "After").clicked;
        };
    }
};

std::string focused_name(const UiHarness& h) {
    const AccessNode* n = h.focused_node();
    return n ? n->name : "(none)";
}

// Tabs from the button into the field.
void tab_into_field(UiHarness& h, std::string_view name = "Server") {
    // One frame has to be drawn first, so that the harness has widgets to tab to.
    h.frame();
    ASSERT_TRUE(h.tab_to("Before"));
    h.tab();
    ASSERT_EQ(focused_name(h), name);
}

TEST(TextField, TabReachesItStartsEditingAndTabLeavesIt) {
    UiHarness h;
    FieldPage f;
    f.text = "old";
    h.show(f.scene());
    tab_into_field(h);
    const AccessNode* node = h.focused_node();
    EXPECT_EQ(node->role, Role::field);
    EXPECT_TRUE(node->focusable);
    EXPECT_FALSE(node->clickable);
    // Tab selects the whole text on entry, so the first character replaces "old" and the others
    // follow it.
    h.type("vpn");
    EXPECT_EQ(f.text, "vpn") << "Tab selected the old text, typing replaced it";

    h.tab();
    EXPECT_EQ(focused_name(h), "After");
    EXPECT_EQ(f.losses, 1);
    EXPECT_EQ(f.submits, 0) << "Tab is no submit";
    h.type("x");
    EXPECT_EQ(f.text, "vpn") << "typing after Tab no longer reaches the field";

    h.tab(true);
    EXPECT_EQ(focused_name(h), "Server") << "Shift+Tab comes back";
    // Coming back by Tab selects the text again. End drops the selection and moves the cursor
    // behind it; without it ".net" would replace "vpn".
    h.press(ImGuiKey_End);
    h.type(".net");
    EXPECT_EQ(f.text, "vpn.net");
}

TEST(TextField, SpaceAndEnterInsideTypeOrSubmitAndPressNothingElse) {
    UiHarness h;
    FieldPage f;
    h.show(f.scene());
    tab_into_field(h);
    h.type("a b");
    EXPECT_EQ(f.text, "a b");
    // The space counts like a letter: it is typed into the field and does not press a button,
    // though Space would on a focused one.
    EXPECT_EQ(f.changes, 3) << "one change a character";
    h.enter();
    EXPECT_EQ(f.submits, 1);
    // Enter submits and also ends editing, so one key press reports both a submit and a lost
    // focus.
    EXPECT_EQ(f.losses, 1);
    EXPECT_EQ(f.before_clicks + f.after_clicks, 0) << "Space and Enter pressed no button";
    EXPECT_EQ(h.focused_node(), nullptr) << "the field let the keyboard go";
    h.type("c");
    EXPECT_EQ(f.text, "a b");
    // No widget has the focus now, but the place in the order is kept: Tab moves to the button
    // after the field instead of starting again at the first one.
    h.tab();
    EXPECT_EQ(focused_name(h), "After") << "Tab goes on from the field";
    h.enter();
    EXPECT_EQ(f.after_clicks, 1) << "Enter presses buttons again once editing ended";
    EXPECT_EQ(f.submits, 1) << "and submits nothing";
}

TEST(TextField, ClickStartsEditingWhereItLandsAndAClickElsewhereEndsIt) {
    UiHarness h;
    FieldPage f;
    f.text = "old";
    h.show(f.scene());
    h.frame();
    // Unlike Tab, a click selects nothing. It lands beyond the end of the short text, so the
    // cursor goes behind "old" and typing adds to it.
    ASSERT_TRUE(h.click("Server"));  // in the middle, right of the short text
    EXPECT_EQ(focused_name(h), "Server");
    h.type("er");
    EXPECT_EQ(f.text, "older") << "cursor where the click landed, nothing selected";
    // This point is right of the field, which ends at x = 460, and far below it. Leaving by a
    // click counts as a lost focus but not as a submit.
    h.click_at(ImVec2(470, 600));
    EXPECT_EQ(f.losses, 1);
    EXPECT_EQ(f.submits, 0);
    EXPECT_EQ(h.focused_node(), nullptr);
    h.type("x");
    EXPECT_EQ(f.text, "older");
}

TEST(TextField, PasteWorksAndTheMaskedFieldKeepsItsTextSecret) {
    UiHarness h;
    FieldPage f;
    h.show(f.scene());
    tab_into_field(h);
    h.type("vpn.");
    h.paste("example.net");
    EXPECT_EQ(f.text, "vpn.example.net");
    // The last argument holds Ctrl, so this is select all followed by copy. Without the selection
    // there would be nothing to copy.
    h.press(ImGuiKey_A, false, true);
    h.press(ImGuiKey_C, false, true);
    EXPECT_EQ(h.clipboard(), "vpn.example.net") << "an open field copies";

    const std::string secret = "wg-secret-0123";
    UiHarness hm;
    FieldPage key;
    key.text = secret;
    key.options = {.name = "Key", .masked = true};
    hm.show(key.scene());
    tab_into_field(hm, "Key");
    // A known text in the clipboard shows any write to it, even one that only empties it.
    hm.clipboard() = "untouched";
    hm.press(ImGuiKey_A, false, true);
    hm.press(ImGuiKey_C, false, true);
    hm.press(ImGuiKey_X, false, true);
    hm.press(ImGuiKey_Insert, false, true);  // Ctrl+Insert copies too
    EXPECT_EQ(hm.clipboard(), "untouched") << "copy and cut refused";
    EXPECT_EQ(key.text, secret) << "cut took nothing";
    // Everything is still selected from Ctrl+A. End clears that, so the paste adds to the key
    // instead of replacing it.
    hm.press(ImGuiKey_End);
    hm.paste("9");
    EXPECT_EQ(key.text, secret + "9") << "pasting into it works";

    const AccessNode* node = hm.node("Key");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->masked);
    EXPECT_TRUE(node->value.empty());
    // The search covers the nodes of the whole page, not just the field's, and looks for a part of
    // the key, so a shortened copy in a name or tooltip is found as well.
    for (const AccessNode& n : hm.access().nodes()) {
        for (const std::string* s : {&n.name, &n.value, &n.tooltip}) {
            EXPECT_EQ(s->find("secret"), std::string::npos) << "in the node of " << n.name;
        }
    }
    const AccessNode* open = h.node("Server");
    EXPECT_EQ(open->value, "vpn.example.net") << "an open field's value is in the record";
}

// Letters and digits in upper case, at most 8, a dash after the fourth: as the code field's
// normaliser does.
void normalise_code(std::string& text) {
    std::string kept;
    for (const char c : text) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold. Characters after the eighth are dropped without an error.
        if (std::isalnum(static_cast<unsigned char>(c)) && kept.size() < 8) kept += static_cast<char>(std::toupper(c));
    }
    // The dash appears only with the fifth character. If it came right after the fourth, Backspace
    // could never remove it, as the next run would put it back. Normalising a finished code again
    // gives the same code, because the old dash is dropped first.
    if (kept.size() > 4) kept.insert(4, "-");
    text = kept;
}

TEST(TextField, TextTheCallerChangedReplacesTheEditedOneWithTheCursorAtTheEnd) {
    UiHarness h;
    FieldPage f;
    f.rewrite = normalise_code;
    h.show(f.scene());
    tab_into_field(h);
    // The rewrite runs after every character. Typing c after "AB12" gives "AB12-C", one character
    // longer than what was typed, so the cursor has to move to the new end; left at its old place,
    // the d would land before the C.
    h.type("ab12 cd-34");
    EXPECT_EQ(f.text, "AB12-CD34");
    h.type("x");
    EXPECT_EQ(f.text, "AB12-CD34") << "a ninth is dropped";
    h.press(ImGuiKey_Backspace);
    EXPECT_EQ(f.text, "AB12-CD3") << "the cursor stayed at the end";

    // The App fills the field while it is being edited (an invite link applied).
    const int changes = f.changes;
    // The normaliser is switched off, as it would turn the pushed address into a code.
    f.rewrite = nullptr;
    f.push = "zelv.example";
    // The first frame takes the pushed text; the second would reveal a change reported one frame
    // late.
    h.frames(2);
    EXPECT_EQ(f.text, "zelv.example");
    EXPECT_EQ(f.changes, changes) << "the caller's own change is no edit";
    EXPECT_EQ(focused_name(h), "Server") << "still editing";
    h.type("x");
    EXPECT_EQ(f.text, "zelv.examplex") << "typing goes on at the end of the new text";
    // Ctrl+Z takes back only the x. The code typed before the push is not part of the undo history
    // any more.
    h.press(ImGuiKey_Z, false, true);
    EXPECT_EQ(f.text, "zelv.example") << "undo stays within the new text";
}

// Assistive technology sets a field's text: it counts as typed, in the next frame only, and
// only where typing would reach.
TEST(TextField, ATextSetFromOutsideIsTypedInTheNextFrame) {
    struct Case {
        const char* why;
        bool editing;
        bool option_off;
        bool area_off;
        const char* text_after;
    };
    // The first two cases go through the normaliser exactly as typing would. The last two switch
    // the field off in its two different ways, and the text must stay as it was.
    const Case cases[] = {
        {"at rest", false, false, false, "AB12-CD34"},
        {"while being edited", true, false, false, "AB12-CD34"},
        {"enabled false", false, true, false, "old"},
        {"in a disabled area", false, false, true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UiHarness h;
        FieldPage f;
        f.text = "old";
        f.rewrite = normalise_code;
        f.options.enabled = !c.option_off;
        f.disabled_area = c.area_off;
        h.show(f.scene());
        if (c.editing) {
            tab_into_field(h);
        } else {
            h.frame();
        }
        const int changes = f.changes;
        // The id comes from the node of the frame drawn above, so that frame has to exist before a
        // text can be set.
        h.ui().set_value_next_frame(h.node("Server")->id, "ab12 cd34");
        // The new text is applied only when a frame is drawn, so one must be due immediately;
        // otherwise it would wait for some other reason to draw.
        EXPECT_EQ(h.ui().next_frame_in(), 0.0) << "due at once";
        h.frame();
        EXPECT_EQ(f.text, c.text_after);
        // The whole text arrives as a single change, unlike typing, which reports one for each
        // character. A disabled field reports none.
        EXPECT_EQ(f.changes, changes + (c.option_off || c.area_off ? 0 : 1)) << "one change, as a typed text";
        if (c.editing) {
            // The code is already full, so the x is dropped as a ninth character. An editor that
            // still held its earlier text would give a different result here.
            h.type("x");
            EXPECT_EQ(f.text, "AB12-CD34") << "the editor holds the new text";
            h.press(ImGuiKey_Backspace);
            EXPECT_EQ(f.text, "AB12-CD3") << "with the cursor at its end";
        }
    }

    // A text for a field the next frame does not draw is dropped.
    UiHarness h;
    FieldPage f;
    bool shown = true;
    // shown is captured by reference, so the test can hide the whole page between frames, while
    // the page's own scene is kept inside the lambda.
    h.show([&, scene = f.scene()](Ui& ui, const Palette& p) {
        if (shown) scene(ui, p);
    });
    h.frame();
    const WidgetId id = h.node("Server")->id;
    shown = false;
    h.ui().set_value_next_frame(id, "vpn");
    // This frame draws no field, which uses up the waiting text. When the field returns in the
    // next one there is nothing left to apply.
    h.frame();
    shown = true;
    h.frame();
    EXPECT_EQ(f.text, "");
    EXPECT_EQ(f.changes, 0);
}

TEST(TextField, DisabledFieldTakesNoInputAndStopsEditing) {
    struct Case {
        const char* why;
        bool option_off;
        bool area_off;
    };
    // A field can be disabled by its own option or by the area around it, and both must behave
    // alike.
    for (const Case c : {Case{"enabled false", true, false}, Case{"in a disabled area", false, true}}) {
        SCOPED_TRACE(c.why);
        UiHarness h;
        FieldPage f;
        f.text = "vpn";
        h.show(f.scene());
        tab_into_field(h);
        h.type("1");
        ASSERT_EQ(f.text, "1");
        // The form turns busy while the field is being edited.
        f.options.enabled = !c.option_off;
        f.disabled_area = c.area_off;
        // The character arrives in the frame that first draws the field as disabled. It is lost,
        // and the end of editing is reported exactly once.
        h.type("2");
        EXPECT_EQ(f.text, "1");
        EXPECT_EQ(f.losses, 1);
        EXPECT_EQ(h.focused_node(), nullptr);
        // The click also leaves the pointer on the field, which the check of hovered below depends
        // on.
        h.click("Server");
        h.type("3");
        EXPECT_EQ(f.text, "1") << "a click does not start editing";
        const AccessNode* node = h.node("Server");
        EXPECT_FALSE(node->hovered) << "the pointer is on it, but it takes no pointer input";
        EXPECT_FALSE(node->enabled);
        EXPECT_FALSE(node->focusable);
        EXPECT_EQ(node->value, "1");
        // Starting from the button before the field makes the next Tab show whether the disabled
        // field is skipped.
        ASSERT_TRUE(h.tab_to("Before"));
        h.tab();
        EXPECT_EQ(focused_name(h), "After") << "Tab passes over it";
    }
}

// The stroke of the field's frame: the last rectangle stroke drawn inside its rectangle.
const Shape* field_stroke(const ShapeLog& log, Rect frame) {
    const Shape* found = nullptr;
    for (const Shape& s : log) {
        // A later match overwrites an earlier one, so the stroke painted last wins. The result
        // points into the log and is valid only while the log stays as it is; it is null if
        // nothing matches.
        if (s.kind == ShapeKind::rect_stroke && s.rect == frame && s.align == StrokeAlign::inside) found = &s;
    }
    return found;
}

// The problem colour comes first, then focus, then the plain border. Both marked states use the
// same width of 1.5, so only the colour tells them apart.
TEST(TextField, FrameStrokeByProblemFirstThenFocusElseBorder) {
    struct Case {
        bool problem;
        bool focused;
        float width;
        Colour colour;
    };
    const Palette& p = LIGHT_PALETTE;
    const Case cases[] = {
        {false, false, 1, p.border},
        {false, true, 1.5f, p.accent},
        {true, false, 1.5f, p.bad},
        {true, true, 1.5f, p.bad},  // the problem wins over focus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "problem " << c.problem << " focused " << c.focused);
        UiHarness h;
        // Recording has to be on before the frame whose shapes are examined.
        h.record_shapes(true);
        FieldPage f;
        f.options.problem = c.problem;
        h.show(f.scene());
        if (c.focused) {
            tab_into_field(h);
        } else {
            h.frame();
        }
        const Rect frame = h.node("Server")->rect;
        EXPECT_EQ(frame, (Rect{ImVec2(20, 68), ImVec2(460, 68 + 14 + 22)})) << "full width, 11 above and below";
        const Shape* fill = nullptr;
        for (const Shape& s : h.shapes()) {
            if (s.kind == ShapeKind::rect_fill && s.rect == frame) fill = &s;
        }
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->colour, p.sunken);
        EXPECT_EQ(fill->radius, 10);
        const Shape* stroke = field_stroke(h.shapes(), frame);
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->width, c.width);
        EXPECT_EQ(stroke->colour, c.colour);
        EXPECT_EQ(stroke->radius, 10);
    }
}

// The glyphs ImGui drew inside a rectangle: their bounds and the colour of the first. (Wide
// strokes are textured too: keep the rectangle clear of them.)
struct Glyphs {
    // The bounds start inside out, so the first vertex sets both corners. With no vertices they
    // stay that way, which is why callers check the count before using them.
    Rect bounds{ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX)};
    ImU32 colour = 0;
    int vertices = 0;
};
Glyphs glyphs_in(const ImDrawData& data, Rect area, ImVec2 white_uv) {
    Glyphs g;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
            // ImGui draws plain fills with the texture coordinate of one white pixel, while glyphs
            // take theirs from the font atlas. Any other coordinate therefore marks text.
            const bool textured = v.uv.x != white_uv.x || v.uv.y != white_uv.y;
            if (!textured || v.pos.x < area.min.x || v.pos.x > area.max.x || v.pos.y < area.min.y || v.pos.y > area.max.y) continue;
            // The increment comes after the comparison, so only the first vertex sets the colour
            // while each one is counted.
            if (g.vertices++ == 0) g.colour = v.col;
            g.bounds.min = ImMin(g.bounds.min, v.pos);
            g.bounds.max = ImMax(g.bounds.max, v.pos);
        }
    }
    return g;
}

TEST(TextField, HintWhileEmptyTextAtTheMarginOrCentred) {
    struct Case {
        const char* why;
        std::string text;
        TextFieldOptions options;
        Colour colour;
    };
    const Palette& p = LIGHT_PALETTE;
    const Case cases[] = {
        {"hint", "", {.hint = "From your invite", .name = "Server"}, p.text_faint},
        {"text", "vpn.example.net", {.hint = "From your invite", .name = "Server"}, p.text},
        {"centred code", "K7QD-3MWA", {.font = semi(22), .hint = "From your invite", .name = "Server", .centred = true}, p.text},
        {"centred hint", "", {.font = semi(22), .hint = "From your invite", .name = "Server", .centred = true}, p.text_faint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UiHarness h;
        FieldPage f;
        f.text = c.text;
        f.options = c.options;
        h.show(f.scene());
        h.frame();
        const Rect frame = h.node("Server")->rect;
        // The height is the font size plus 11 above and 11 below: 44 for the centred code at size
        // 22.
        EXPECT_EQ(frame.height(), c.options.font.size + 22);
        // Moving in by 8 keeps the frame's own stroke out of the search, yet leaves room for the
        // text, which starts 12 from the edge.
        const Glyphs g = glyphs_in(h.draw_data(), frame.expanded(-8), ImGui::GetDrawListSharedData()->TexUvWhitePixel);
        ASSERT_GT(g.vertices, 0);
        EXPECT_EQ(g.colour, imgui_colour(c.colour));
        if (c.options.centred) {
            // The bounds follow the visible shapes of the letters and not their full advance, so
            // they can be off the exact centre by a fraction. The vertical check allows more, as
            // the height depends on which letters occur.
            EXPECT_NEAR(g.bounds.centre().x, frame.centre().x, 1.5);
        } else {
            EXPECT_NEAR(g.bounds.min.x, frame.min.x + 12, 1.5);
        }
        EXPECT_NEAR(g.bounds.centre().y, frame.centre().y, 3) << "the text sits between equal margins";
    }
}

}  // namespace
}  // namespace zelv

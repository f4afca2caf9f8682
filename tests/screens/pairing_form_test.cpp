// The pairing form through the headless harness: typing through ImGui's input queue one
// character a frame, pasted invite links, Enter, the busy form, the problem stroke, the key.
#include <gtest/gtest.h>

#include <string>

#include "setup_page.h"
#include "ui/print.h"

namespace zelv {
namespace {

using testing::SetupPage;

// Types or pastes into a focused field, then compares the text stored in the app with the value
// the field's node shows, because the two are kept apart and must agree. FormPage supplies what
// the form takes from its caller, a busy flag and a count of submissions, and draws one frame so
// that there are nodes to tab to. The form keeps references to both members, so a test can change
// busy between frames, and a FormPage must stay where it was built. Changes made directly to the
// app show from the next frame on.
struct FormPage : SetupPage {
    bool busy = false;
    int submits = 0;
    FormPage() {
        show_form(busy, submits);
        h.frame();
    }
    // Tabs into the field (which selects its text).
    void edit(std::string_view field) { ASSERT_TRUE(h.tab_to(field)) << field; }
    // The field must be present in the last frame, since the node is used without a check. Key and
    // Pairing code are never there together.
    std::string value(std::string_view field) const { return node(field)->value; }
};

// The stored code is rewritten while it is being typed, so the field's own text and cursor have to
// follow. A cursor left behind by the inserted dash would put the next character in the wrong
// place.
TEST(PairingForm, TypedCodeTakesItsDisplayFormWithTheCursorAtTheEnd) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        FormPage f;
        f.h.set_palette(palette);
        f.edit("Pairing code");
        f.h.type("ab12 cd-34x");
        EXPECT_EQ(f.app.code_field, "AB12-CD34") << "blank and dash dropped, the ninth too";
        f.h.press(ImGuiKey_Backspace);
        // Backspace took the 4 and left AB12-CD3, so the 7 lands last only if the cursor is behind
        // the dash and the letters after it.
        f.h.type("7");
        EXPECT_EQ(f.app.code_field, "AB12-CD37") << "the cursor stayed at the end";
        EXPECT_EQ(f.value("Pairing code"), "AB12-CD37");

        // A second page gives an empty field, to watch the dash appear with the fifth character
        // and not before.
        FormPage g;
        g.edit("Pairing code");
        g.h.type("abcd");
        EXPECT_EQ(g.app.code_field, "ABCD") << "no dash before a fifth";
        g.h.type("e");
        EXPECT_EQ(g.app.code_field, "ABCD-E");
        // The final 1 is a literal of its own because a hex escape takes in every hex digit that
        // follows, and would swallow it.
        g.h.type("\xc3\xa9\xc3\x9f!?.\xc3\xb6" "1");  // é ß ! ? . ö 1
        EXPECT_EQ(g.app.code_field, "ABCD-E1") << "accented letters and punctuation vanish";
    }
}

// Calls the function directly, without a form. It keeps ASCII letters and digits, makes the
// letters capital, stops after eight and puts a dash before the fifth.
TEST(PairingForm, NormalisedCode) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // In the fourth row the blanks, the dash and the tab all drop out, leaving K7QD3MWA, which is
    // shown as K7QD-3MWA. The last row splits its string for the same reason as above: b, c and d
    // are hex digits.
    const Case cases[] = {
        {"", ""},
        {"k7qd", "K7QD"},
        {"K7QD3", "K7QD-3"},
        {" k7-qd 3m\twa ", "K7QD-3MWA"},
        {"K7QD-3MWA-9", "K7QD-3MWA"},
        {"\xc3\x84" "bc\xe2\x80\x94" "d", "BCD"},  // Äbc—d: only ASCII is kept, never a stray byte
    };
    for (const Case& c : cases) EXPECT_EQ(normalise_typed_code(c.typed), c.shown) << c.typed;
}

// A whole link pasted into either field is taken apart instead of being kept as text. Each case
// starts with both fields filled and an earlier invite loaded, so it also shows what is kept and
// what is lost.
TEST(PairingForm, InviteLinkInEitherFieldFillsTheForm) {
    struct Case {
        const char* why;
        const char* field;
        const char* link;
        const char* server;
        const char* code;
        bool invite_loaded;
        const char* problem;
    };
    // An empty problem means that the link is accepted. In the first row the %3A in the link
    // becomes the colon before the port, and the code gets its capitals and dash.
    const Case cases[] = {
        {"web link in the server field", "Server", "https://zelvane.com/join#s=vpn.example.net%3A7400&c=k7qd3mwa&n=Ana",
         "vpn.example.net:7400", "K7QD-3MWA", true, ""},
        {"program link in the code field", "Pairing code", "zelv://pair/vpn.example.net:7400/k7qd-3mwa",
         "vpn.example.net:7400", "K7QD-3MWA", true, ""},
        // The field gives the link up before it is read; the other field keeps its text.
        {"refused link in the server field", "Server", "zelv://pair/vpn.example.net", "", "AB12", false, "bad_link"},
        // Only the server field forgets an earlier invite.
        {"refused link in the code field", "Pairing code", "ZELV://pair/vpn.example.net:7400/k7qd-3mwa", "old.example:1",
         "", true, "bad_link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FormPage f;
        f.app.server_field = "old.example:1";
        f.app.code_field = "AB12";
        f.app.invite_loaded = true;  // an earlier invite: editing the server field forgets it
        // Tabbing in selects the old text, so the paste replaces it and the form sees the link
        // alone, not the link joined to the old address.
        f.edit(c.field);
        f.h.paste(c.link);
        EXPECT_EQ(f.app.server_field, c.server);
        EXPECT_EQ(f.app.code_field, c.code);
        EXPECT_EQ(f.app.invite_loaded, c.invite_loaded);
        EXPECT_EQ(f.app.problem ? f.app.problem->slug : "", c.problem);
        // Any edit in the server field locks it, even when the pasted link is refused. The refused
        // link in the code field has no such check.
        if (std::string_view(c.field) == "Server") {
            EXPECT_TRUE(f.app.server_locked);
        }
        if (!*c.problem) {
            EXPECT_TRUE(f.app.server_locked);
            // An accepted link changes both fields in the app, including the one still being
            // edited, so another frame is drawn before the shown values are read.
            f.h.frame();
            EXPECT_EQ(f.value("Server"), c.server) << "the fields show the link's values";
            EXPECT_EQ(f.value("Pairing code"), c.code);
        }
    }
}

TEST(PairingForm, TypingInTheServerFieldLocksItAndClearsTheInviteAndTheProblem) {
    FormPage f;
    f.app.server_field = "vpn.example.net:7400";
    f.app.invite_loaded = true;
    f.app.problem = Problem{"no_server", "No server", "", ""};
    f.edit("Server");
    // Tabbing in has selected the whole address. End drops the selection, so the 1 is added to the
    // text and does not replace it.
    f.h.press(ImGuiKey_End);
    f.h.type("1");
    // The port now exceeds 65535 and is still kept as typed. Typing stores the text and does not
    // check it.
    EXPECT_EQ(f.app.server_field, "vpn.example.net:74001");
    EXPECT_TRUE(f.app.server_locked);
    EXPECT_FALSE(f.app.invite_loaded);
    EXPECT_FALSE(f.app.problem);

    // The key field leaves the problem alone.
    FormPage k;
    k.app.key_mode = true;
    // The Key field exists only after a frame has been drawn in key mode, so this must come before
    // tabbing to it.
    k.h.frame();
    k.app.problem = Problem{"bad_key", "Enter your key first.", "", ""};
    k.edit("Key");
    k.h.type("k");
    EXPECT_EQ(k.app.key_field, "k");
    // The problem is about this very field and still stays after typing, unlike in the server
    // field.
    EXPECT_TRUE(k.app.problem);
    EXPECT_FALSE(k.app.server_locked);
}

// ImGui keeps its own copy of the text while a field is being edited, so a change to the app's
// string alone would not be seen, and the next key would bring the old text back.
TEST(PairingForm, InviteArrivingWhileTheCodeIsEditedIsShownInTheField) {
    FormPage f;
    f.edit("Pairing code");
    f.h.type("ab");
    f.app.apply_invite("zelv://pair/vpn.example.net:7400/k7qd-3mwa");  // from the inbox, between frames
    f.h.frame();
    EXPECT_EQ(f.value("Pairing code"), "K7QD-3MWA");
    EXPECT_EQ(f.h.focused_node()->name, "Pairing code") << "still editing";
    // Backspace shows which text is really being edited: the end of the new code loses its A, and
    // nothing of the typed "ab" returns.
    f.h.press(ImGuiKey_Backspace);
    EXPECT_EQ(f.app.code_field, "K7QD-3MW") << "editing goes on at the end of the new code";
}

// Uses one counter for the whole sequence, so each later check says that the step before it added
// nothing. Both fields are tried in both modes.
TEST(PairingForm, EnterSubmitsOnlyInTheFrameThatEndsEditing) {
    for (const bool key_mode : {false, true}) {
        for (const char* field : {"Server", key_mode ? "Key" : "Pairing code"}) {
            SCOPED_TRACE(field);
            FormPage f;
            f.app.key_mode = key_mode;
            f.h.frame();
            f.edit(field);
            // A single x is neither a full code nor a real address, yet Enter is counted below.
            // The form reports the key press and does not judge the content first.
            f.h.type("x");
            EXPECT_EQ(f.submits, 0);
            f.h.press(ImGuiKey_Enter);  // a frame with the key down, one with it up
            EXPECT_EQ(f.submits, 1);
            f.h.press(ImGuiKey_Enter);
            EXPECT_EQ(f.submits, 1) << "Enter with no field being edited";
            ASSERT_TRUE(f.h.tab_to(std::string("About ") + field));
            f.h.press(ImGuiKey_Enter);
            EXPECT_EQ(f.submits, 1) << "Enter on an information icon";
            // Editing starts again here, so the Tab that follows ends an edit, the same event as
            // Enter but without the submission.
            f.edit(field);
            f.h.tab();
            EXPECT_EQ(f.submits, 1) << "Tab ends editing without a submission";
        }
    }
}

// Busy begins while a field still has the keyboard, the hardest moment, because ImGui would
// otherwise go on feeding that field.
TEST(PairingForm, BusyFormIsDimmedAndTypingChangesNothing) {
    for (const bool key_mode : {false, true}) {
        FormPage f;
        f.app.key_mode = key_mode;
        f.app.server_field = "vpn.example.net:7400";
        f.h.frame();
        const char* second = key_mode ? "Key" : "Pairing code";
        f.edit(second);
        f.h.type("k7");
        // Copies of all three texts, taken after the last accepted typing, to compare with once
        // every kind of input has been tried.
        const std::string server = f.app.server_field, code = f.app.code_field, key = f.app.key_field;
        f.busy = true;  // a submission went out while the field was being edited
        f.h.type("qd");
        f.h.paste("zelv://pair/other.example:1/abcd-efgh");
        // The result is not checked, because a disabled field need not accept a click. What counts
        // is that the x typed next goes nowhere.
        f.h.click("Server");
        f.h.type("x");
        EXPECT_EQ(f.app.server_field, server);
        EXPECT_EQ(f.app.code_field, code);
        EXPECT_EQ(f.app.key_field, key);
        EXPECT_FALSE(f.app.invite_loaded);
        // The fields stay in the accessible record while busy, marked as disabled, and are only
        // taken out of the Tab order.
        for (const char* name : {"Server", second}) {
            EXPECT_FALSE(f.node(name)->enabled) << name;
            EXPECT_FALSE(f.node(name)->focusable) << name;
        }
        // The field being edited when busy began must lose the focus too.
        EXPECT_EQ(f.h.focused_node(), nullptr);
    }
}

// A field's stroke is decided in order: bad if the shown problem belongs to it, else the accent if
// it is being edited, else the plain border. The first two are 1.5 wide and the last 1.
TEST(PairingForm, ShownProblemStrokesItsFieldInBadEvenWithFocus) {
    struct Case {
        const char* slug;  // empty: no problem
        bool key_mode;
        const char* focus;  // the field being edited, or none
        const char* marked;  // the field stroked in bad, or none
    };
    const Case cases[] = {
        {"wrong", false, "Pairing code", "Pairing code"},
        {"wrong", false, nullptr, "Pairing code"},
        {"no_answer", false, "Server", "Server"},
        {"bad_key", true, "Key", nullptr},
        {"bad_key", true, nullptr, nullptr},
        {"", false, "Server", nullptr},
    };
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        for (const Case& c : cases) {
            // The leading colons matter: inside this namespace, testing alone means the project's
            // own helpers and not GoogleTest.
            SCOPED_TRACE(::testing::Message() << c.slug << " focus " << (c.focus ? c.focus : "none"));
            FormPage f;
            f.h.set_palette(palette);
            f.h.record_shapes(true);
            f.app.key_mode = c.key_mode;
            if (*c.slug) f.app.problem = Problem{c.slug, "what", "next", ""};
            f.h.frame();
            // Entering a field selects its text but does not edit it, so the problem set above is
            // still there when the stroke is read.
            if (c.focus) f.edit(c.focus);
            f.h.frame();
            for (const char* field : {"Server", c.key_mode ? "Key" : "Pairing code"}) {
                SCOPED_TRACE(field);
                const Shape* stroke = testing::field_stroke(f.h.shapes(), f.node(field)->rect);
                ASSERT_NE(stroke, nullptr);
                // The pointer is tested first because building a string_view from a null pointer
                // is undefined.
                const bool marked = c.marked && std::string_view(c.marked) == field;
                const bool focused = c.focus && std::string_view(c.focus) == field;
                EXPECT_EQ(stroke->colour, marked ? palette.bad : focused ? palette.accent : palette.border);
                EXPECT_EQ(stroke->width, marked || focused ? 1.5f : 1.0f);
            }
        }
    }
}

// Slugs match exactly, capitals included, so WRONG belongs to no field. A slug tied to no field
// gives none, and so does having no problem at all.
TEST(PairingForm, ProblemFieldBySlug) {
    struct Case {
        const char* slug;
        ProblemField field;
    };
    const Case cases[] = {
        {"bad_code", ProblemField::code},     {"wrong", ProblemField::code},        {"expired", ProblemField::code},
        {"used", ProblemField::code},         {"locked", ProblemField::code},       {"bad_server", ProblemField::server},
        {"no_server", ProblemField::server},  {"no_answer", ProblemField::server},  {"bad_key", ProblemField::none},
        {"bad_link", ProblemField::none},     {"other_vpn", ProblemField::none},    {"WRONG", ProblemField::none},
    };
    for (const Case& c : cases) EXPECT_EQ(problem_field_for(Problem{c.slug, "", "", ""}), c.field) << c.slug;
    EXPECT_EQ(problem_field_for(std::nullopt), ProblemField::none);
}

// The app must hold the full key while the accessible record, which other programs can read, holds
// no part of it.
TEST(PairingForm, KeyIsMaskedAndNeverInTheRecord) {
    FormPage f;
    f.app.key_mode = true;
    f.app.server_field = "vpn.example.net:7400";
    f.h.frame();
    f.edit("Key");
    const std::string key = "Zm9vYmFyc2VjcmV0";
    f.h.type(key);
    EXPECT_EQ(f.app.key_field, key);
    EXPECT_TRUE(f.node("Key")->masked);
    for (const AccessNode& n : f.h.access().nodes()) {
        for (const std::string* s : {&n.name, &n.value, &n.tooltip}) {
            // Searches for a piece from the middle of the key, so that a partly copied or
            // shortened key would be found as well as a whole one.
            EXPECT_EQ(s->find("c2Vjc"), std::string::npos) << "in the node of " << n.name;
        }
    }
}

// Each field has an information icon named "About " and the field's name. The last check also
// shows that the mode swaps the second field and does not add a third.
TEST(PairingForm, RowsExplainEachField) {
    struct Case {
        bool key_mode;
        const char* icon;
        const char* tooltip;
    };
    const Case cases[] = {
        {false, "About Server",
         "The address of your server. It comes with your invite. You can also paste the whole invite link here."},
        {false, "About Pairing code", "Eight letters and digits from your invite. It works once and lasts 7 days."},
        {true, "About Key", "A fixed key from whoever set up your server. An invite is simpler, if you have one."},
    };
    for (const Case& c : cases) {
        FormPage f;
        f.app.key_mode = c.key_mode;
        f.h.frame();
        const AccessNode* icon = f.node(c.icon);
        ASSERT_NE(icon, nullptr) << c.icon;
        EXPECT_EQ(icon->tooltip, c.tooltip);
        EXPECT_EQ(f.node(c.key_mode ? "Pairing code" : "Key"), nullptr) << "one of code and key";
    }
}

}  // namespace
}  // namespace zelv

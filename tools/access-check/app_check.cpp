// app-access-check: reads the window program's own accessible tree from a second process, the
// way a screen reader does, against zelv-app.exe in its demo: the setup screen of a fresh
// service (--demo --welcome) and the main view (--demo). Through MSAA it finds names, roles,
// states and values, follows the focus as Tab moves it, presses with the default action and
// sets a field's text; through UI Automation's node functions it finds the same elements.
// Run inside a Wine virtual desktop by run.sh, which passes no exit code on: the test matches
// GoogleTest's summary lines.
#include <gtest/gtest.h>

#include "platform/win32/uia_api.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "support/helper_program.h"
#include "support/program_window.h"
#include "support/screen_reader.h"
#include "support/test_paths.h"

namespace {

namespace uia = zelv::platform::uia;
using zelv::testing::child_variant;
using zelv::testing::MsaaChild;
using zelv::testing::MsaaWindow;
using zelv::testing::ProgramWindow;
using zelv::testing::take_text;
using zelv::testing::UiaNode;
using zelv::testing::wait_until;

constexpr long FOCUSABLE = STATE_SYSTEM_FOCUSABLE;
constexpr const wchar_t* SECRET = L"s3cret-key";

// Each run of digits, with its decimal point, as one "#".
std::wstring without_numbers(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = iswdigit(text[i]) || (text[i] == L'.' && i + 1 < text.size() && iswdigit(text[i + 1]));
        if (!digit) {
            out += text[i];
        } else if (out.empty() || out.back() != L'#') {
            out += L'#';
        }
    }
    return out;
}

// zelv-app.exe in its demo with a data folder of its own, one per test.
class RealWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }

    // Starts it and waits for the first frame's tree.
    void open(const std::wstring& arguments) {
        program = std::make_unique<ProgramWindow>(zelv::testing::helper_program("zelv-app"), arguments, L"Zelvane");
        window = program->window();
        ASSERT_NE(window, nullptr) << "zelv-app did not open its window";
        acc = std::make_unique<MsaaWindow>(window);
        ASSERT_TRUE(*acc) << "no MSAA object for the client area";
        ASSERT_TRUE(wait_until([&] { return acc->count() > 0; })) << "no elements published";
    }
    void TearDown() override {
        acc.reset();
        if (program) {
            EXPECT_EQ(program->close(), 0u) << "the window closes and the program ends with 0";
        }
    }

    const MsaaChild* find(const std::vector<MsaaChild>& children, std::wstring_view name) const {
        const auto it = std::find_if(children.begin(), children.end(), [name](const MsaaChild& c) { return c.name == name; });
        return it == children.end() ? nullptr : &*it;
    }
    HRESULT press(std::wstring_view name) const { return acc->get()->accDoDefaultAction(child_variant(acc->child_named(name))); }
    HRESULT set_text(std::wstring_view name, const wchar_t* text) const {
        BSTR value = SysAllocString(text);
        const HRESULT done = acc->get()->put_accValue(child_variant(acc->child_named(name)), value);
        SysFreeString(value);
        return done;
    }
    std::wstring value_of(std::wstring_view name) const {
        BSTR value = nullptr;
        if (acc->get()->get_accValue(child_variant(acc->child_named(name)), &value) != S_OK) return L"(none)";
        return take_text(value);
    }
    // Presses Tab and waits for the focus event that follows; the child it names.
    static long tab(HWND window, zelv::testing::FocusEvents& focus) {
        focus.clear();
        zelv::testing::post_key(window, VK_TAB);
        if (!wait_until([&] { return !focus.events().empty(); })) return 0;
        return focus.events().back().child;
    }

    zelv::testing::TempDir data;
    zelv::testing::ScopedEnv appdata{{"APPDATA", data.path().string()}};
    std::unique_ptr<ProgramWindow> program;
    HWND window = nullptr;
    std::unique_ptr<MsaaWindow> acc;
};

struct Expected {
    const wchar_t* name;
    long role;
    long state;
    const wchar_t* value;          // null: none
    const wchar_t* default_action;  // null: none
};

TEST_F(RealWindow, TheSetupScreenGivesNamesRolesStatesAndValuesInReadingOrder) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --welcome"));
    const std::vector<MsaaChild> children = acc->children();
    // The service answers but has no server yet: the main button connects once the form is
    // filled.
    const Expected expected[] = {
        {L"Switch between light and dark", ROLE_SYSTEM_PUSHBUTTON, FOCUSABLE, nullptr, L"Press"},
        {L"Welcome to Zelvane", ROLE_SYSTEM_STATICTEXT, 0, nullptr, nullptr},
        {L"About Server", ROLE_SYSTEM_STATICTEXT, FOCUSABLE, nullptr, nullptr},
        {L"Server", ROLE_SYSTEM_TEXT, FOCUSABLE, L"", nullptr},
        {L"About Pairing code", ROLE_SYSTEM_STATICTEXT, FOCUSABLE, nullptr, nullptr},
        {L"Pairing code", ROLE_SYSTEM_TEXT, FOCUSABLE, L"", nullptr},
        {L"Connect", ROLE_SYSTEM_PUSHBUTTON, FOCUSABLE, nullptr, L"Press"},
        {L"I have a key instead", ROLE_SYSTEM_PUSHBUTTON, FOCUSABLE, nullptr, L"Press"},
        {L"Remove Zelvane", ROLE_SYSTEM_PUSHBUTTON, FOCUSABLE, nullptr, L"Press"},
        {L"Read the terms", ROLE_SYSTEM_LINK, FOCUSABLE | STATE_SYSTEM_LINKED, nullptr, L"Jump"},
        {L"Read the privacy notice", ROLE_SYSTEM_LINK, FOCUSABLE | STATE_SYSTEM_LINKED, nullptr, L"Jump"},
    };
    long last = 0;
    for (const Expected& want : expected) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(want.name)));
        const MsaaChild* got = find(children, want.name);
        ASSERT_NE(got, nullptr);
        EXPECT_GT(got->child, last) << "in reading order";
        last = got->child;
        EXPECT_EQ(got->role, want.role);
        EXPECT_EQ(got->state, want.state);
        if (want.value) {
            EXPECT_EQ(got->value, want.value);
        } else {
            EXPECT_FALSE(got->value);
        }
        BSTR action = nullptr;
        const HRESULT has_action = acc->get()->get_accDefaultAction(child_variant(got->child), &action);
        if (want.default_action) {
            EXPECT_EQ(has_action, S_OK);
            EXPECT_EQ(take_text(action), want.default_action);
        } else {
            EXPECT_NE(has_action, S_OK);
            SysFreeString(action);
        }
    }

    // On the screen where it is drawn, and found there again.
    const long server = acc->child_named(L"Server");
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(acc->get()->accLocation(&left, &top, &width, &height, child_variant(server)), S_OK);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GE(left, origin.x);
    EXPECT_GT(top, origin.y);
    EXPECT_LE(left + width, origin.x + client.right);
    EXPECT_GT(height, 0);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(acc->get()->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, server);
}

TEST_F(RealWindow, UiAutomationFindsTheSameNamesAndControlTypesInTheSameOrder) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --welcome"));
    const std::vector<MsaaChild> children = acc->children();
    std::vector<std::pair<std::wstring, long>> msaa;
    for (const MsaaChild& c : children) msaa.emplace_back(c.name, zelv::testing::control_type_of_role(c.role));
    EXPECT_EQ(zelv::testing::uia_names_and_types(window), msaa);

    // Their states as UI Automation tells them. (Wine 8.0 answers no property of a pattern,
    // a field's value among them: those are checked in-process.)
    const UiaNode root = UiaNode::of_window(window);
    ASSERT_TRUE(root);
    const std::vector<UiaNode> nodes = root.descendants();
    ASSERT_EQ(nodes.size(), children.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(children[i].name));
        EXPECT_EQ(nodes[i].number(UIA_IsKeyboardFocusablePropertyId), (children[i].state & FOCUSABLE) ? 1 : 0);
        EXPECT_EQ(nodes[i].number(UIA_IsEnabledPropertyId), (children[i].state & STATE_SYSTEM_UNAVAILABLE) ? 0 : 1);
        EXPECT_EQ(nodes[i].number(UIA_HasKeyboardFocusPropertyId), 0);
        EXPECT_EQ(nodes[i].number(UIA_IsPasswordPropertyId), 0);
    }
}

// A screen reader follows the focus through the focus event and reads what it names.
TEST_F(RealWindow, TabMovesTheFocusedChildAlongTheFocusableOnesAndAnnouncesEach) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --welcome"));
    zelv::testing::FocusEvents focus(window);
    ASSERT_TRUE(focus);
    std::vector<std::wstring> focusable;
    for (const MsaaChild& c : acc->children()) {
        if (c.state & FOCUSABLE) focusable.push_back(c.name);
    }
    ASSERT_GE(focusable.size(), 5u);
    EXPECT_EQ(acc->focused(), 0) << "nothing has focus before the first Tab";
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::PrintToString(focusable[i]));
        const long announced = tab(window, focus);
        ASSERT_NE(announced, 0) << "no focus event";
        EXPECT_EQ(acc->name(announced), focusable[i]);
        EXPECT_EQ(acc->focused(), announced);
        EXPECT_TRUE(acc->state(announced) & STATE_SYSTEM_FOCUSED);
    }
}

// "I have a key instead" pressed by the default action turns the form to the key; the key
// typed there reaches the program but never the reader. With the service still to be set up
// the main button tells: "Set up Zelvane" for an incomplete form, "Connect" for a complete one.
TEST_F(RealWindow, TheDefaultActionTurnsTheFormToTheKeyWhoseValueNoReaderGets) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --no-service"));
    ASSERT_EQ(press(L"I have a key instead"), S_OK);
    ASSERT_TRUE(wait_until([&] { return acc->child_named(L"Key") != 0; })) << "the press had no effect";
    EXPECT_EQ(acc->child_named(L"Pairing code"), 0);
    EXPECT_NE(acc->child_named(L"Use a pairing code instead"), 0);

    ASSERT_EQ(set_text(L"Server", L"svc.example"), S_OK);
    ASSERT_TRUE(wait_until([&] { return value_of(L"Server") == L"svc.example"; }));
    EXPECT_NE(set_text(L"Key", SECRET), S_OK) << "no reader writes the key either";

    const long key = acc->child_named(L"Key");
    {
        zelv::testing::FocusEvents focus(window);
        for (int i = 0; i < 10 && acc->focused() != key; ++i) tab(window, focus);
    }
    ASSERT_EQ(acc->focused(), key) << "Tab never reached the key field";
    EXPECT_NE(acc->child_named(L"Set up Zelvane"), 0) << "no key yet";
    zelv::testing::post_text(window, SECRET);
    ASSERT_TRUE(wait_until([&] { return acc->child_named(L"Connect") != 0; })) << "the key never arrived";

    EXPECT_EQ(acc->state(key), FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PROTECTED);
    BSTR value = nullptr;
    EXPECT_EQ(acc->get()->get_accValue(child_variant(key), &value), E_ACCESSDENIED);
    EXPECT_EQ(value, nullptr);
    for (const MsaaChild& c : acc->children()) {
        EXPECT_EQ(c.name.find(L"s3cret"), std::wstring::npos) << "in a name";
        EXPECT_FALSE(c.value && c.value->find(L"s3cret") != std::wstring::npos) << "in a value";
    }
    const UiaNode root = UiaNode::of_window(window);
    ASSERT_TRUE(root);
    bool found = false;
    for (const UiaNode& node : root.descendants()) {
        EXPECT_EQ(node.text(UIA_NamePropertyId).find(L"s3cret"), std::wstring::npos);
        if (node.text(UIA_NamePropertyId) != L"Key") continue;
        found = true;
        EXPECT_EQ(node.number(UIA_ControlTypePropertyId), uia::EDIT_CONTROL);
        EXPECT_EQ(node.number(UIA_IsPasswordPropertyId), 1);
        EXPECT_EQ(node.number(UIA_HasKeyboardFocusPropertyId), 1);
    }
    EXPECT_TRUE(found);
}

// A text that a reader sets goes the way of typing: an invite link in the server field
// fills the form from the link, and the screen greets the invited.
TEST_F(RealWindow, AnInviteLinkSetIntoTheServerFieldIsApplied) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --welcome"));
    ASSERT_EQ(set_text(L"Server", L"zelv://pair/pair.example:7400/ABCD-EFGH"), S_OK);
    ASSERT_TRUE(wait_until([&] { return acc->child_named(L"You have been invited") != 0; })) << "the link was not applied";
    EXPECT_NE(acc->child_named(L"pair.example:7400"), 0) << "the invite card shows the server";
}

// A pairing done through the reader alone: the form filled by setting its texts, the main
// button pressed by the default action. The demo's code for a computer still to be accepted
// leads to the waiting screen, whose detail row reads as one text.
TEST_F(RealWindow, APairingThroughTheReaderAloneReachesTheWaitingScreen) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo --welcome"));
    ASSERT_EQ(set_text(L"Server", L"demo.zelvane.com:7400"), S_OK);
    ASSERT_EQ(set_text(L"Pairing code", L"zelv 3333"), S_OK);
    ASSERT_TRUE(wait_until([&] { return value_of(L"Pairing code") == L"ZELV-3333"; })) << "shown as a typed code is";
    ASSERT_EQ(press(L"Connect"), S_OK);
    ASSERT_TRUE(wait_until([&] { return acc->child_named(L"Waiting for approval") != 0; })) << "no waiting screen";
    const long row = acc->child_named(L"Tell them this name: this-laptop");
    ASSERT_NE(row, 0);
    EXPECT_EQ(acc->state(row), 0);
    EXPECT_NE(acc->child_named(L"Cancel"), 0);
}

// The main view: the mode cards and each connection's tier picker are radio buttons with the
// current one checked, the numbers explain themselves as focusable text, and pressing a mode
// makes it the current one once the service says so.
TEST_F(RealWindow, TheMainViewsModesAndTiersAreRadioButtonsAndAPressedModeBecomesCurrent) {
    ASSERT_NO_FATAL_FAILURE(open(L"--demo"));
    const std::vector<MsaaChild> children = acc->children();
    const std::wstring modes[] = {L"Stillfold", L"Downloads only", L"Never drop", L"One at a time"};
    for (const std::wstring& mode : modes) {
        SCOPED_TRACE(testing::PrintToString(mode));
        const MsaaChild* card = find(children, mode);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->role, ROLE_SYSTEM_RADIOBUTTON);
        EXPECT_EQ(card->state, FOCUSABLE | (mode == L"Stillfold" ? STATE_SYSTEM_CHECKED : 0)) << "the demo streams";
    }
    // Tier pickers: four segments a connection, one of them checked.
    std::vector<const MsaaChild*> segments;
    for (const MsaaChild& c : children) {
        if (c.name == L"Always" || c.name == L"Extra" || c.name == L"Backup" || c.name == L"Off") segments.push_back(&c);
    }
    ASSERT_FALSE(segments.empty());
    ASSERT_EQ(segments.size() % 4, 0u);
    for (std::size_t at = 0; at < segments.size(); at += 4) {
        int checked = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            EXPECT_EQ(segments[i]->role, ROLE_SYSTEM_RADIOBUTTON);
            EXPECT_EQ(segments[i]->child, segments[at]->child + static_cast<long>(i - at)) << "side by side";
            checked += (segments[i]->state & STATE_SYSTEM_CHECKED) != 0;
        }
        EXPECT_EQ(checked, 1) << "connection " << at / 4;
    }
    const auto starts = [&](std::wstring_view prefix) {
        return std::find_if(children.begin(), children.end(),
                            [prefix](const MsaaChild& c) { return c.name.rfind(prefix, 0) == 0; });
    };
    const auto state_line = starts(L"Connected over ");
    ASSERT_NE(state_line, children.end());
    EXPECT_EQ(state_line->role, ROLE_SYSTEM_STATICTEXT);
    const auto speed = starts(L"Download speed ");
    ASSERT_NE(speed, children.end());
    EXPECT_EQ(speed->role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(speed->state, FOCUSABLE) << "an explained area";

    // The numbers change with every status: the readings are compared without them, and once
    // more when a unit changed between the two.
    std::vector<std::pair<std::wstring, long>> msaa, uia_found;
    EXPECT_TRUE(wait_until([&] {
        msaa.clear();
        for (const MsaaChild& c : acc->children()) {
            msaa.emplace_back(without_numbers(c.name), zelv::testing::control_type_of_role(c.role));
        }
        uia_found = zelv::testing::uia_names_and_types(window);
        for (auto& [name, type] : uia_found) name = without_numbers(name);
        return uia_found == msaa;
    }, 30000)) << "UI Automation and MSAA never agreed: " << testing::PrintToString(uia_found.size()) << " and "
        << testing::PrintToString(msaa.size()) << " elements";

    ASSERT_EQ(press(L"Never drop"), S_OK);
    EXPECT_TRUE(wait_until([&] {
        return (acc->state(acc->child_named(L"Never drop")) & STATE_SYSTEM_CHECKED) &&
               !(acc->state(acc->child_named(L"Stillfold")) & STATE_SYSTEM_CHECKED);
    })) << "the pressed mode did not become the current one";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

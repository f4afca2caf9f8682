// access-check: reads access-window's tree from a second process, the way a screen reader
// does: through MSAA (AccessibleObjectFromWindow) and through UI Automation's node functions.
// Run inside a Wine virtual desktop by run.sh; the desktop passes no exit code on, so the test
// matches GoogleTest's summary lines.
#include <gtest/gtest.h>

#include "platform/win32/uia_api.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/helper_program.h"
#include "support/program_window.h"
#include "support/screen_reader.h"

namespace {

using zelv::testing::child_variant;
using zelv::testing::MsaaChild;
using zelv::testing::MsaaWindow;
using zelv::testing::ProgramWindow;
using zelv::testing::take_text;
using zelv::testing::UiaNode;
using zelv::testing::wait_until;

// The window program under test, started once for all tests. They run in the order written:
// later ones see the focus, presses and texts that earlier ones left.
class AccessWindow : public ::testing::Test {
protected:
    // COM has to be up in this thread before the first MSAA or UI Automation call, and it goes
    // down last: GoogleTest destroys each test's fixture, with its MsaaWindow, before
    // TearDownTestSuite runs CoUninitialize.
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        program_ = new ProgramWindow(zelv::testing::helper_program("access-window"), L"", L"ZelvaneAccessWindow");
        window_ = program_->window();
    }
    static void TearDownTestSuite() {
        delete program_;
        CoUninitialize();
    }
    // Runs before each test and makes a new MsaaWindow on the shared window, so no test keeps
    // accessibility objects from the one before. A failed ASSERT here makes GoogleTest skip the
    // test body, which is why the tests use window_ and acc without checking them again.
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "access-window did not open its window";
        acc = std::make_unique<MsaaWindow>(window_);
        ASSERT_TRUE(*acc) << "no MSAA object for the client area";
    }

    static inline ProgramWindow* program_ = nullptr;
    static inline HWND window_ = nullptr;
    std::unique_ptr<MsaaWindow> acc;
};

// One element as both interfaces should report it. The MSAA tests use role, state and value; the
// UI Automation tests use uia_type and work out enabled, focusable and password from the same
// state bits, so the two views cannot drift apart in the table.
struct Expected {
    const wchar_t* name;
    long role;
    long uia_type;
    long state;
    const wchar_t* value;  // null: no value
};

constexpr long FOCUSABLE = STATE_SYSTEM_FOCUSABLE;
// Rows stand in the order of setup_screen() in window.cpp, and tests pair them with elements by
// index, so a change there needs the same change here. States, values and the last name are those
// of the first frame; the tests below that move the focus, press or set text make some of them out
// of date.
const std::vector<Expected> SETUP_SCREEN = {
    {L"Switch between light and dark", ROLE_SYSTEM_PUSHBUTTON, zelv::platform::uia::BUTTON_CONTROL, FOCUSABLE, nullptr},
    {L"Welcome to Zelvane", ROLE_SYSTEM_STATICTEXT, zelv::platform::uia::TEXT_CONTROL, 0, nullptr},
    {L"About Server", ROLE_SYSTEM_STATICTEXT, zelv::platform::uia::TEXT_CONTROL, FOCUSABLE, nullptr},
    {L"Server", ROLE_SYSTEM_TEXT, zelv::platform::uia::EDIT_CONTROL, FOCUSABLE | STATE_SYSTEM_FOCUSED, L"example.net"},
    {L"About Key", ROLE_SYSTEM_STATICTEXT, zelv::platform::uia::TEXT_CONTROL, FOCUSABLE, nullptr},
    {L"Key", ROLE_SYSTEM_TEXT, zelv::platform::uia::EDIT_CONTROL, FOCUSABLE | STATE_SYSTEM_PROTECTED, nullptr},
    {L"Connect", ROLE_SYSTEM_PUSHBUTTON, zelv::platform::uia::BUTTON_CONTROL, FOCUSABLE, nullptr},
    {L"Checking your code", ROLE_SYSTEM_PUSHBUTTON, zelv::platform::uia::BUTTON_CONTROL, FOCUSABLE | STATE_SYSTEM_UNAVAILABLE,
     nullptr},
    {L"Stillfold", ROLE_SYSTEM_RADIOBUTTON, zelv::platform::uia::RADIO_BUTTON_CONTROL, FOCUSABLE | STATE_SYSTEM_CHECKED,
     nullptr},
    {L"Downloads only", ROLE_SYSTEM_RADIOBUTTON, zelv::platform::uia::RADIO_BUTTON_CONTROL, FOCUSABLE, nullptr},
    {L"Read the terms", ROLE_SYSTEM_LINK, zelv::platform::uia::HYPERLINK_CONTROL, FOCUSABLE | STATE_SYSTEM_LINKED, nullptr},
    {L"Pressed: nothing", ROLE_SYSTEM_STATICTEXT, zelv::platform::uia::TEXT_CONTROL, 0, nullptr},
};

// Compares the untouched first frame, so it must stay ahead of the tests that change the window.
// States are compared whole: an extra bit fails just as a missing one does.
TEST_F(AccessWindow, MsaaGivesEveryElementItsNameRoleStateAndValueInOrder) {
    const std::vector<MsaaChild> children = acc->children();
    ASSERT_EQ(children.size(), SETUP_SCREEN.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Expected& want = SETUP_SCREEN[i];
        const MsaaChild& got = children[i];
        SCOPED_TRACE(testing::Message() << "child " << got.child);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.role, want.role);
        EXPECT_EQ(got.state, want.state);
        if (want.value) {
            EXPECT_EQ(got.value, want.value);
        } else {
            EXPECT_NE(got.value_result, S_OK);
            EXPECT_FALSE(got.value) << "no value, and the masked key's least of all";
        }
    }
}

TEST_F(AccessWindow, MsaaPlacesElementsOnTheScreenInPixelsAndFindsThemThere) {
    // accLocation answers in screen pixels, while the window lays its elements out from its client
    // area's corner, so the corner's screen position is added to each expected place.
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    const long connect = acc->child_named(L"Connect");
    ASSERT_NE(connect, 0);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(acc->get()->accLocation(&left, &top, &width, &height, child_variant(connect)), S_OK);
    // access-window puts it at (20, 172) points, 200 x 24.
    EXPECT_EQ(left, origin.x + 30);
    // At the window's 1.5 pixels a point, 172 points down become 258 pixels and 20 across become
    // 30; the size 200 x 24 becomes 300 x 36.
    EXPECT_EQ(top, origin.y + 258);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 36);
    VARIANT hit;
    VariantInit(&hit);
    // The hit test takes screen pixels too. Five pixels in from the corner is well inside the
    // button, and the answer must be its child number as VT_I4, not an object of its own.
    ASSERT_EQ(acc->get()->accHitTest(left + 5, top + 5, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, connect);
}

// A screen reader follows focus through the focus event, then asks the object it names.
TEST_F(AccessWindow, MsaaFocusMovesWithTabAndIsAnnounced) {
    zelv::testing::FocusEvents focus(window_);
    ASSERT_TRUE(focus);
    // Holds only while no earlier test has moved the focus: Server is the element that starts
    // focused.
    ASSERT_EQ(acc->focused(), acc->child_named(L"Server"));
    for (const wchar_t* next : {L"About Key", L"Key"}) {
        // Cleared before the key is posted, so that the wait below can end only on an event this
        // Tab caused. PostMessageW returns before the window has handled the key, hence the wait.
        focus.clear();
        PostMessageW(window_, WM_KEYDOWN, VK_TAB, 0);
        ASSERT_TRUE(wait_until([&] { return !focus.events().empty(); }, 5000))
            << "no focus event for " << testing::PrintToString(std::wstring(next));
        // Tab takes the focus from one element and gives it to another within one frame, and that
        // must come out as a single event for the new element.
        ASSERT_EQ(focus.events().size(), 1u);
        const LONG announced_child = focus.events()[0].child;
        EXPECT_EQ(focus.events()[0].window, window_);
        EXPECT_EQ(announced_child, acc->child_named(next));
        EXPECT_EQ(acc->focused(), acc->child_named(next));
        IAccessible* announced = nullptr;
        VARIANT which;
        VariantInit(&which);
        ASSERT_EQ(AccessibleObjectFromEvent(window_, OBJID_CLIENT, announced_child, &announced, &which), S_OK);
        BSTR name = nullptr;
        announced->get_accName(which, &name);
        EXPECT_EQ(take_text(name), next);
        // AccessibleObjectFromEvent hands its caller a reference, which has to be released in each
        // round.
        announced->Release();
    }
    EXPECT_EQ(acc->state(acc->child_named(L"Key")), FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PROTECTED);
}

TEST_F(AccessWindow, MsaaDefaultActionPressesTheWidgetInTheNextFrame) {
    IAccessible* msaa = acc->get();
    const VARIANT connect = child_variant(acc->child_named(L"Connect"));
    const VARIANT busy = child_variant(acc->child_named(L"Checking your code"));
    const VARIANT link = child_variant(acc->child_named(L"Read the terms"));
    BSTR action = nullptr;
    ASSERT_EQ(msaa->get_accDefaultAction(connect, &action), S_OK);
    EXPECT_EQ(take_text(action), L"Press");
    ASSERT_EQ(msaa->get_accDefaultAction(link, &action), S_OK);
    EXPECT_EQ(take_text(action), L"Jump");

    // The refused press comes first, while the last element still reads "Pressed: nothing". A
    // refusal must show in the result itself, since no later frame would tell of it.
    EXPECT_NE(msaa->accDoDefaultAction(busy), S_OK) << "a busy button takes no press";
    ASSERT_EQ(msaa->accDoDefaultAction(connect), S_OK);
    // The action returns before its effect can be seen: the window takes the press up in its next
    // frame, so the test polls for the new name. Waiting here also keeps the two presses in
    // separate frames; in one frame the second name would replace the first.
    EXPECT_TRUE(wait_until([&] { return acc->child_named(L"Pressed: Connect") != 0; }, 5000)) << "the window saw no press";
    ASSERT_EQ(msaa->accDoDefaultAction(link), S_OK);
    EXPECT_TRUE(wait_until([&] { return acc->child_named(L"Pressed: Read the terms") != 0; }, 5000));
    EXPECT_EQ(acc->child_named(L"Pressed: Checking your code"), 0);
}

TEST_F(AccessWindow, MsaaSetsAFieldsTextButNeverTheKeys) {
    IAccessible* msaa = acc->get();
    const VARIANT server = child_variant(acc->child_named(L"Server"));
    const VARIANT key = child_variant(acc->child_named(L"Key"));
    // The same string goes to both fields, so a refusal by Key cannot be put down to the text. It
    // is freed after the second call.
    BSTR text = SysAllocString(L"other.example");
    EXPECT_NE(msaa->put_accValue(key, text), S_OK);
    ASSERT_EQ(msaa->put_accValue(server, text), S_OK);
    SysFreeString(text);
    EXPECT_TRUE(wait_until([&] {
        BSTR value = nullptr;
        msaa->get_accValue(server, &value);
        return take_text(value) == L"other.example";
    }, 5000));
    BSTR value = nullptr;
    // A masked field must refuse with this exact code, where the first test accepts any result but
    // S_OK.
    EXPECT_EQ(msaa->get_accValue(key, &value), E_ACCESSDENIED);
}

// UI Automation through Wine's node functions: a true condition finds every element.
TEST_F(AccessWindow, UiaFindsTheSameNamesAndControlTypesInTheSameOrder) {
    std::vector<std::pair<std::wstring, long>> want;
    for (const Expected& e : SETUP_SCREEN) want.emplace_back(e.name, e.uia_type);
    const auto got = zelv::testing::uia_names_and_types(window_);
    ASSERT_EQ(got.size(), want.size());
    // Names that pressing changed in other tests are not compared.
    for (std::size_t i = 0; i < got.size(); ++i) {
        // rfind with position 0 can match only at the start, so this is a prefix test. By now the
        // last element is named after the link pressed above, not "nothing".
        if (want[i].first.rfind(L"Pressed: ", 0) == 0) continue;
        EXPECT_EQ(got[i], want[i]) << "element " << i;
    }
}

TEST_F(AccessWindow, UiaNavigatesSiblingsWithTheirStatesAndKnowsEachByItsWidgetId) {
    const UiaNode root = UiaNode::of_window(window_);
    ASSERT_TRUE(root);
    std::vector<UiaNode> nodes;
    // The size limit stops a sibling chain that loops back: at most 13 nodes are collected for 12
    // rows, and the count check below then fails instead of the loop running on. The next sibling
    // is fetched before `at` is moved into the vector, as a moved-from node could not be asked for
    // it.
    for (UiaNode at = root.navigate(NavigateDirection_FirstChild); at && nodes.size() <= SETUP_SCREEN.size();) {
        UiaNode next = at.navigate(NavigateDirection_NextSibling);
        nodes.push_back(std::move(at));
        at = std::move(next);
    }
    ASSERT_EQ(nodes.size(), SETUP_SCREEN.size()) << "nothing after the last element";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Expected& want = SETUP_SCREEN[i];
        if (std::wstring(want.name).rfind(L"Pressed: ", 0) == 0) continue;
        const UiaNode& node = nodes[i];
        EXPECT_EQ(node.text(UIA_NamePropertyId), want.name);
        // For "Checking your code" the state is focusable and unavailable, so enabled must be 0
        // while focusable stays 1. Focus itself is not compared, because Tab has moved it since
        // the first frame.
        EXPECT_EQ(node.number(UIA_IsEnabledPropertyId), (want.state & STATE_SYSTEM_UNAVAILABLE) ? 0 : 1) << want.name;
        EXPECT_EQ(node.number(UIA_IsKeyboardFocusablePropertyId), (want.state & FOCUSABLE) ? 1 : 0) << want.name;
        EXPECT_EQ(node.number(UIA_IsPasswordPropertyId), (want.state & STATE_SYSTEM_PROTECTED) ? 1 : 0) << want.name;
    }
    SAFEARRAY* runtime = nullptr;
    ASSERT_EQ(UiaGetRuntimeId(nodes[0].get(), &runtime), S_OK);
    // The upper bound is the index of the last part, so the check holds however many parts come
    // before the widget id.
    LONG hi = -1;
    SafeArrayGetUBound(runtime, 1, &hi);
    LONG last_part = 0;
    SafeArrayGetElement(runtime, &hi, &last_part);
    // The id has its top bit set and so reads as a negative LONG; the cast brings back the
    // unsigned value that window.cpp gave its first element.
    EXPECT_EQ(static_cast<std::uint32_t>(last_part), 0x9000a001u) << "the runtime id ends in the widget id";
    SafeArrayDestroy(runtime);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

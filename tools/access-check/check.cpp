// access-check: reads access-window's tree from a second process, the way a screen reader
// does: through MSAA (AccessibleObjectFromWindow) and through UI Automation's node functions.
// Run inside a Wine virtual desktop by run.sh; the desktop passes no exit code on, so the test
// matches GoogleTest's summary lines.
#include <gtest/gtest.h>

#include "platform/win32/uia_api.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/helper_program.h"

namespace {

constexpr float SCALE = 1.5f;  // as access-window publishes

bool wait_for(const std::function<bool()>& done, DWORD ms = 5000) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        if (done()) return true;
        Sleep(10);
    }
    return done();
}

std::wstring take(BSTR text) {
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

VARIANT child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The window program under test, started once for all tests. They run in the order written:
// later ones see the focus, presses and texts that earlier ones left.
class AccessWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::wstring exe = zelv::testing::helper_program("access-window").wstring();
        std::wstring command = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
            return;
        }
        wait_for([] { return (window_ = FindWindowW(L"ZelvaneAccessWindow", nullptr)) != nullptr; }, 15000);
    }
    static void TearDownTestSuite() {
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        CoUninitialize();
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "access-window did not open its window";
        AccessibleObjectFromWindow(window_, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc));
        ASSERT_NE(acc, nullptr) << "no MSAA object for the client area";
    }
    void TearDown() override {
        if (acc) acc->Release();
    }

    static std::wstring name_of(IAccessible* acc, long id) {
        BSTR name = nullptr;
        acc->get_accName(child(id), &name);
        return take(name);
    }
    static long child_of(IAccessible* acc, const wchar_t* name) {
        long count = 0;
        acc->get_accChildCount(&count);
        for (long id = 1; id <= count; ++id) {
            if (name_of(acc, id) == name) return id;
        }
        return 0;
    }
    static long focused_child(IAccessible* acc) {
        VARIANT focus;
        VariantInit(&focus);
        acc->get_accFocus(&focus);
        return focus.vt == VT_I4 ? focus.lVal : -1;
    }

    static inline PROCESS_INFORMATION process_{};
    static inline HWND window_ = nullptr;
    IAccessible* acc = nullptr;
};

struct Expected {
    const wchar_t* name;
    long role;
    long uia_type;
    long state;
    const wchar_t* value;  // null: no value
};

constexpr long FOCUSABLE = STATE_SYSTEM_FOCUSABLE;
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

TEST_F(AccessWindow, MsaaGivesEveryElementItsNameRoleStateAndValueInOrder) {
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, static_cast<long>(SETUP_SCREEN.size()));
    for (long id = 1; id <= count; ++id) {
        const Expected& want = SETUP_SCREEN[id - 1];
        SCOPED_TRACE(testing::Message() << "child " << id);
        EXPECT_EQ(name_of(acc, id), want.name);
        VARIANT role, state;
        VariantInit(&role);
        VariantInit(&state);
        ASSERT_EQ(acc->get_accRole(child(id), &role), S_OK);
        EXPECT_EQ(role.lVal, want.role);
        ASSERT_EQ(acc->get_accState(child(id), &state), S_OK);
        EXPECT_EQ(state.lVal, want.state);
        BSTR value = nullptr;
        const HRESULT got = acc->get_accValue(child(id), &value);
        if (want.value) {
            EXPECT_EQ(got, S_OK);
            EXPECT_EQ(take(value), want.value);
        } else {
            EXPECT_NE(got, S_OK);
            EXPECT_EQ(value, nullptr) << "no value, and the masked key's least of all";
        }
    }
}

TEST_F(AccessWindow, MsaaPlacesElementsOnTheScreenInPixelsAndFindsThemThere) {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    const long connect = child_of(acc, L"Connect");
    ASSERT_NE(connect, 0);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(acc->accLocation(&left, &top, &width, &height, child(connect)), S_OK);
    // access-window puts it at (20, 172) points, 200 x 24.
    EXPECT_EQ(left, origin.x + 30);
    EXPECT_EQ(top, origin.y + 258);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 36);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(acc->accHitTest(left + 5, top + 5, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, connect);
}

std::vector<std::pair<HWND, LONG>> focus_events;
void CALLBACK on_focus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT) focus_events.emplace_back(window, child);
}

// A screen reader follows focus through the focus event, then asks the object it names.
TEST_F(AccessWindow, MsaaFocusMovesWithTabAndIsAnnounced) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window_, &pid);
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, on_focus, pid, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const long server = child_of(acc, L"Server");
    ASSERT_EQ(focused_child(acc), server);
    for (const wchar_t* next : {L"About Key", L"Key"}) {
        focus_events.clear();
        PostMessageW(window_, WM_KEYDOWN, VK_TAB, 0);
        ASSERT_TRUE(wait_for([&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            return !focus_events.empty();
        })) << "no focus event for " << testing::PrintToString(std::wstring(next));
        ASSERT_EQ(focus_events.size(), 1u);
        EXPECT_EQ(focus_events[0].first, window_);
        EXPECT_EQ(focus_events[0].second, child_of(acc, next));
        EXPECT_EQ(focused_child(acc), child_of(acc, next));
        IAccessible* announced = nullptr;
        VARIANT which;
        VariantInit(&which);
        ASSERT_EQ(AccessibleObjectFromEvent(window_, OBJID_CLIENT, focus_events[0].second, &announced, &which), S_OK);
        EXPECT_EQ(name_of(announced, which.lVal), next);
        announced->Release();
    }
    UnhookWinEvent(hook);
    VARIANT state;
    VariantInit(&state);
    acc->get_accState(child(child_of(acc, L"Key")), &state);
    EXPECT_EQ(state.lVal, FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PROTECTED);
}

TEST_F(AccessWindow, MsaaDefaultActionPressesTheWidgetInTheNextFrame) {
    const long connect = child_of(acc, L"Connect");
    const long busy = child_of(acc, L"Checking your code");
    const long link = child_of(acc, L"Read the terms");
    BSTR action = nullptr;
    ASSERT_EQ(acc->get_accDefaultAction(child(connect), &action), S_OK);
    EXPECT_EQ(take(action), L"Press");
    ASSERT_EQ(acc->get_accDefaultAction(child(link), &action), S_OK);
    EXPECT_EQ(take(action), L"Jump");

    EXPECT_NE(acc->accDoDefaultAction(child(busy)), S_OK) << "a busy button takes no press";
    ASSERT_EQ(acc->accDoDefaultAction(child(connect)), S_OK);
    EXPECT_TRUE(wait_for([&] { return child_of(acc, L"Pressed: Connect") != 0; })) << "the window saw no press";
    ASSERT_EQ(acc->accDoDefaultAction(child(link)), S_OK);
    EXPECT_TRUE(wait_for([&] { return child_of(acc, L"Pressed: Read the terms") != 0; }));
    EXPECT_EQ(child_of(acc, L"Pressed: Checking your code"), 0);
}

TEST_F(AccessWindow, MsaaSetsAFieldsTextButNeverTheKeys) {
    const long server = child_of(acc, L"Server");
    const long key = child_of(acc, L"Key");
    BSTR text = SysAllocString(L"other.example");
    EXPECT_NE(acc->put_accValue(child(key), text), S_OK);
    ASSERT_EQ(acc->put_accValue(child(server), text), S_OK);
    SysFreeString(text);
    EXPECT_TRUE(wait_for([&] {
        BSTR value = nullptr;
        acc->get_accValue(child(server), &value);
        return take(value) == L"other.example";
    }));
    BSTR value = nullptr;
    EXPECT_EQ(acc->get_accValue(child(key), &value), E_ACCESSDENIED);
}

// UI Automation through Wine's node functions: a true condition finds every element.
struct UiaNode {
    HUIANODE node = nullptr;
    UiaNode() = default;
    explicit UiaNode(HUIANODE n) : node(n) {}
    UiaNode(UiaNode&& o) noexcept : node(std::exchange(o.node, nullptr)) {}
    UiaNode& operator=(UiaNode&&) = delete;
    ~UiaNode() {
        if (node) UiaNodeRelease(node);
    }
    std::wstring text(PROPERTYID property) const {
        VARIANT v;
        VariantInit(&v);
        if (FAILED(UiaGetPropertyValue(node, property, &v)) || v.vt != VT_BSTR) return L"?";
        std::wstring out(v.bstrVal, SysStringLen(v.bstrVal));
        VariantClear(&v);
        return out;
    }
    long number(PROPERTYID property) const {
        VARIANT v;
        VariantInit(&v);
        if (FAILED(UiaGetPropertyValue(node, property, &v))) return -1;
        if (v.vt == VT_BOOL) return v.boolVal == VARIANT_TRUE;
        return v.vt == VT_I4 ? v.lVal : -1;
    }
};

// The nodes UiaFind found: the first column of its rows. (Wine 8.0 leaves the other columns,
// the cached properties, empty, so each node is asked.)
std::vector<std::pair<std::wstring, long>> names_and_types(SAFEARRAY* data) {
    std::vector<std::pair<std::wstring, long>> out;
    LONG first = 0, last = -1;
    SafeArrayGetLBound(data, 1, &first);
    SafeArrayGetUBound(data, 1, &last);
    for (LONG row = first; row <= last; ++row) {
        VARIANT v;
        VariantInit(&v);
        LONG at[2] = {row, 0};
        UiaNode node;
        if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) UiaHUiaNodeFromVariant(&v, &node.node);
        out.emplace_back(node.text(UIA_NamePropertyId), node.number(UIA_ControlTypePropertyId));
    }
    return out;
}

TEST_F(AccessWindow, UiaFindsTheSameNamesAndControlTypesInTheSameOrder) {
    UiaNode root;
    ASSERT_EQ(UiaNodeFromHandle(window_, &root.node), S_OK);
    zelv::platform::uia::UiaCondition all{zelv::platform::uia::ConditionType_True};
    PROPERTYID properties[] = {UIA_NamePropertyId, UIA_ControlTypePropertyId};
    zelv::platform::uia::UiaCacheRequest request{&all, zelv::platform::uia::TreeScope_Element, properties, 2, nullptr, 0,
                                                 zelv::platform::uia::AutomationElementMode_Full};
    zelv::platform::uia::UiaFindParams find{-1, FALSE, TRUE, &all};
    SAFEARRAY* data = nullptr;
    SAFEARRAY* offsets = nullptr;
    SAFEARRAY* structures = nullptr;
    ASSERT_EQ(UiaFind(root.node, &find, &request, &data, &offsets, &structures), S_OK);
    ASSERT_NE(data, nullptr);
    std::vector<std::pair<std::wstring, long>> want;
    for (const Expected& e : SETUP_SCREEN) want.emplace_back(e.name, e.uia_type);
    // Names that pressing changed in other tests are not compared.
    auto got = names_and_types(data);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (want[i].first.rfind(L"Pressed: ", 0) == 0) continue;
        EXPECT_EQ(got[i], want[i]) << "element " << i;
    }
    SafeArrayDestroy(data);
    SafeArrayDestroy(offsets);
    SafeArrayDestroy(structures);
}

UiaNode navigate(const UiaNode& from, NavigateDirection direction) {
    namespace uia = zelv::platform::uia;
    uia::UiaCondition all{uia::ConditionType_True};
    PROPERTYID name[] = {UIA_NamePropertyId};
    uia::UiaCacheRequest request{&all, uia::TreeScope_Element, name, 1, nullptr, 0, uia::AutomationElementMode_Full};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    UiaNode next;
    if (SUCCEEDED(UiaNavigate(from.node, direction, &all, &request, &data, &structure)) && data) {
        VARIANT v;
        LONG at[2] = {0, 0};
        if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) UiaHUiaNodeFromVariant(&v, &next.node);
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return next;
}

TEST_F(AccessWindow, UiaNavigatesSiblingsWithTheirStatesAndKnowsEachByItsWidgetId) {
    UiaNode root;
    ASSERT_EQ(UiaNodeFromHandle(window_, &root.node), S_OK);
    std::vector<UiaNode> nodes;
    for (UiaNode at = navigate(root, NavigateDirection_FirstChild); at.node && nodes.size() <= SETUP_SCREEN.size();) {
        UiaNode next = navigate(at, NavigateDirection_NextSibling);
        nodes.push_back(std::move(at));
        at.node = std::exchange(next.node, nullptr);
    }
    ASSERT_EQ(nodes.size(), SETUP_SCREEN.size()) << "nothing after the last element";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Expected& want = SETUP_SCREEN[i];
        if (std::wstring(want.name).rfind(L"Pressed: ", 0) == 0) continue;
        const UiaNode& node = nodes[i];
        EXPECT_EQ(node.text(UIA_NamePropertyId), want.name);
        EXPECT_EQ(node.number(UIA_IsEnabledPropertyId), (want.state & STATE_SYSTEM_UNAVAILABLE) ? 0 : 1) << want.name;
        EXPECT_EQ(node.number(UIA_IsKeyboardFocusablePropertyId), (want.state & FOCUSABLE) ? 1 : 0) << want.name;
        EXPECT_EQ(node.number(UIA_IsPasswordPropertyId), (want.state & STATE_SYSTEM_PROTECTED) ? 1 : 0) << want.name;
    }
    SAFEARRAY* runtime = nullptr;
    ASSERT_EQ(UiaGetRuntimeId(nodes[0].node, &runtime), S_OK);
    LONG hi = -1;
    SafeArrayGetUBound(runtime, 1, &hi);
    LONG last_part = 0;
    SafeArrayGetElement(runtime, &hi, &last_part);
    EXPECT_EQ(static_cast<std::uint32_t>(last_part), 0x9000a001u) << "the runtime id ends in the widget id";
    SafeArrayDestroy(runtime);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

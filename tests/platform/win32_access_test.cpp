// The UI Automation and MSAA objects called directly, as the system's accessibility core calls
// them, over a hidden window (under Wine in CI). Reading them from another process is
// tools/access-check's job.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "platform/win32/uia_api.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/access_bridge.h"
#include "platform/win32/access_host.h"
#include "platform/win32/msaa_client.h"
#include "platform/win32/uia_provider.h"
#include "platform/win32/window_access.h"

namespace zelv::platform {
namespace {

// Publishes made-up element trees through an AccessBridge and asks the COM objects built over the
// same host what they see. UI Automation objects are reached from the root, by navigation or by
// element id; MSAA takes the element id as its child id. An object stays bound to its id, so what
// it answers depends on the tree published last. Presses and typing travel the other way and are
// read back from the bridge with take_requests. The WindowAccess test adds the window side: focus
// events, answers to object queries and the order of teardown.
constexpr HRESULT GONE = static_cast<HRESULT>(UIA_E_ELEMENTNOTAVAILABLE);

HWND make_window() {
    // The static runs the registration on the first call only; registering the same class name
    // again in this process would fail.
    static const ATOM cls = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = DefWindowProcW;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"ZelvaneAccessTest";
        return RegisterClassExW(&c);
    }();
    (void)cls;
    // Created without WS_VISIBLE and never shown, yet it has a real client area, which the pixel
    // checks need.
    return CreateWindowExW(0, L"ZelvaneAccessTest", L"Zelvane", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Text gets neither focus nor a press, an edit gets focus but no press, and other roles get both.
// Tests change single fields afterwards.
AccessElement make(std::uint32_t id, AccessRole role, std::string name) {
    AccessElement e;
    e.id = id;
    e.role = role;
    e.name = std::move(name);
    // Left, top, width and height in frame points, not pixels: at scale 2 the size 100 by 30
    // becomes 200 by 60 on screen.
    e.rect = {10, 20, 100, 30};
    e.focusable = role != AccessRole::text;
    e.invokable = role != AccessRole::text && role != AccessRole::edit;
    return e;
}

// Takes the reference a call handed out.
template <class T>
struct Owned {
    T* p = nullptr;
    // Null is a normal state here: a call that succeeds with no element leaves the pointer empty.
    ~Owned() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    // Gives the callee the bare slot. A pointer already held would be overwritten without a
    // Release, so fill an object once.
    T** out() { return &p; }
};

// The length comes from the BSTR itself. Another variant type gives "?", which shows up in a
// failed comparison instead of reading a wrong union member.
std::wstring text_of(const VARIANT& v) { return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"?"; }

// Member order matters: the host is built from the window and the bridge, and both COM objects
// from the host. On the way out the destructor body destroys the window first, then the members go
// in reverse, so the COM objects are released after their window is gone.
struct Providers : ::testing::Test {
    HWND window = make_window();
    std::shared_ptr<AccessBridge> bridge = std::make_shared<AccessBridge>();
    std::shared_ptr<const AccessHost> host = std::make_shared<const AccessHost>(AccessHost{window, bridge});
    Owned<IRawElementProviderSimple> root{make_uia_root(host)};
    Owned<IAccessible> msaa{make_msaa_client(host)};

    ~Providers() override { DestroyWindow(window); }

    // Replaces the whole tree: an id left out of the new list is gone for objects that still point
    // to it. The default scale makes one point one pixel.
    void publish(std::vector<AccessElement> elements, float scale = 1) { bridge->publish(AccessTree{scale, std::move(elements)}); }

    Owned<IRawElementProviderFragment> fragment(IRawElementProviderSimple* of) {
        Owned<IRawElementProviderFragment> f;
        of->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(f.out()));
        return f;
    }
    Owned<IRawElementProviderSimple> element(std::uint32_t id) { return {make_uia_element(root.p, id)}; }

    // A failed call gives "(gone)", so an element that has left the tree can be told from one with
    // an unexpected name.
    std::wstring name(IRawElementProviderSimple* e) {
        VARIANT v;
        VariantInit(&v);
        if (FAILED(e->GetPropertyValue(UIA_NamePropertyId, &v))) return L"(gone)";
        std::wstring out = text_of(v);
        VariantClear(&v);
        return out;
    }
    // Takes null, as navigation past the last sibling yields it, and goes back to the simple
    // interface because names are read there.
    std::wstring name(IRawElementProviderFragment* f) {
        if (!f) return L"(none)";
        Owned<IRawElementProviderSimple> simple;
        f->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(simple.out()));
        return name(simple.p);
    }
    // Folds the outcomes into one number: -2 for a failed call, -1 for a type that is neither bool
    // nor integer, otherwise the value. A bool becomes 0 or 1, although VARIANT_TRUE itself is -1.
    long property(IRawElementProviderSimple* e, PROPERTYID id) {
        VARIANT v;
        VariantInit(&v);
        if (FAILED(e->GetPropertyValue(id, &v))) return -2;
        if (v.vt == VT_BOOL) return v.boolVal == VARIANT_TRUE;
        return v.vt == VT_I4 ? v.lVal : -1;
    }
};

TEST_F(Providers, AnElementFollowsItsWidgetFromFrameToFrameAndSaysWhenItIsGone) {
    publish({make(5, AccessRole::button, "Connect"), make(6, AccessRole::text, "Welcome to Zelvane")});
    auto first = fragment(root.p);
    Owned<IRawElementProviderFragment> connect;
    ASSERT_EQ(first->Navigate(NavigateDirection_FirstChild, connect.out()), S_OK);
    EXPECT_EQ(name(connect.p), L"Connect");

    AccessElement busy = make(5, AccessRole::button, "Connecting");
    busy.enabled = false;
    // Id 5 moves from first to second place while its name and enabled state change. The pointer
    // taken from the first frame must follow the id, not the position.
    publish({make(6, AccessRole::text, "Welcome to Zelvane"), busy});
    EXPECT_EQ(name(connect.p), L"Connecting") << "the element it got earlier answers for the new frame";
    Owned<IRawElementProviderSimple> simple;
    connect->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(simple.out()));
    EXPECT_EQ(property(simple.p, UIA_IsEnabledPropertyId), 0);
    Owned<IRawElementProviderFragment> before, after, parent;
    EXPECT_EQ(connect->Navigate(NavigateDirection_PreviousSibling, before.out()), S_OK);
    EXPECT_EQ(name(before.p), L"Welcome to Zelvane") << "its place moved with the frame";
    EXPECT_EQ(connect->Navigate(NavigateDirection_NextSibling, after.out()), S_OK);
    EXPECT_EQ(after.p, nullptr);
    EXPECT_EQ(connect->Navigate(NavigateDirection_Parent, parent.out()), S_OK);
    // Equal addresses mean that navigating up gives back the root object itself, not a second
    // wrapper around it.
    EXPECT_EQ(static_cast<IUnknown*>(parent.p), static_cast<IUnknown*>(first.p));

    SAFEARRAY* runtime = nullptr;
    ASSERT_EQ(connect->GetRuntimeId(&runtime), S_OK);
    LONG parts[2] = {};
    // The id has two parts. UiaAppendRuntimeId asks UI Automation to put the window's own id in
    // front, and the element id then makes it unique within that window.
    for (LONG i = 0; i < 2; ++i) SafeArrayGetElement(runtime, &i, &parts[i]);
    SafeArrayDestroy(runtime);
    EXPECT_EQ(parts[0], UiaAppendRuntimeId);
    EXPECT_EQ(parts[1], 5);

    // Id 5 is missing from this frame, so calls through both interfaces held since earlier frames
    // must fail with the same code.
    publish({make(6, AccessRole::text, "Welcome to Zelvane")});
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(simple->GetPropertyValue(UIA_NamePropertyId, &v), GONE);
    EXPECT_EQ(connect->GetRuntimeId(&runtime), GONE);
    UiaRect rect{};
    EXPECT_EQ(connect->get_BoundingRectangle(&rect), GONE);
    Owned<IRawElementProviderFragment> nowhere;
    EXPECT_EQ(connect->Navigate(NavigateDirection_NextSibling, nowhere.out()), GONE);
    Owned<uia::IInvokeProvider> invoke;
    simple->QueryInterface(uia::IID_INVOKE_PROVIDER, reinterpret_cast<void**>(invoke.out()));
    // The interface is still handed out for an element that is gone; it is the call on it that
    // reports the loss.
    ASSERT_NE(invoke.p, nullptr);
    EXPECT_EQ(invoke->Invoke(), GONE);
    EXPECT_TRUE(bridge->take_requests().empty());
}

TEST_F(Providers, EachElementOffersThePatternsOfItsRoleAndNeverTheMaskedValue) {
    AccessElement server = make(1, AccessRole::edit, "Server");
    server.value = "example.net";
    AccessElement key = make(2, AccessRole::edit, "Key");
    key.masked = true;
    AccessElement card = make(3, AccessRole::radio_button, "Stillfold");
    card.selected = true;
    publish({server, key, card, make(4, AccessRole::list_item, "Always"), make(5, AccessRole::hyperlink, "Read the terms"),
             make(6, AccessRole::text, "Server: example.net")});
    // One expected row per element: the three bools say whether a pattern is offered, and password
    // is compared with the 0 or 1 that property returns.
    struct Row {
        std::uint32_t id;
        long control_type;
        bool invoke, value, selection;
        long password;
    };
    // Rows 1 and 2 are both edits and differ by the mask alone: masking takes the value pattern
    // away and sets the password flag. The radio button and the list item offer both invoke and
    // selection.
    const Row rows[] = {
        {1, uia::EDIT_CONTROL, false, true, false, 0},     {2, uia::EDIT_CONTROL, false, false, false, 1},
        {3, uia::RADIO_BUTTON_CONTROL, true, false, true, 0}, {4, uia::LIST_ITEM_CONTROL, true, false, true, 0},
        {5, uia::HYPERLINK_CONTROL, true, false, false, 0}, {6, uia::TEXT_CONTROL, false, false, false, 0},
    };
    for (const Row& row : rows) {
        auto e = element(row.id);
        SCOPED_TRACE(name(e.p));
        EXPECT_EQ(property(e.p, UIA_ControlTypePropertyId), row.control_type);
        EXPECT_EQ(property(e.p, UIA_IsPasswordPropertyId), row.password);
        for (auto [pattern, offered] : {std::pair{UIA_InvokePatternId, row.invoke}, std::pair{UIA_ValuePatternId, row.value},
                                        std::pair{UIA_SelectionItemPatternId, row.selection}}) {
            Owned<IUnknown> provider;
            // A pattern that is not offered is no error: the call still returns S_OK and leaves
            // the pointer null, so both have to be checked.
            EXPECT_EQ(e->GetPatternProvider(pattern, provider.out()), S_OK);
            EXPECT_EQ(provider.p != nullptr, offered) << "pattern " << pattern;
        }
    }
    auto server_element = element(1);
    Owned<uia::IValueProvider> value;
    server_element->QueryInterface(uia::IID_VALUE_PROVIDER, reinterpret_cast<void**>(value.out()));
    BSTR text = nullptr;
    ASSERT_EQ(value->get_Value(&text), S_OK);
    EXPECT_EQ(std::wstring(text), L"example.net");
    SysFreeString(text);

    // Asked straight for the interface, the key still keeps its text.
    auto key_element = element(2);
    Owned<uia::IValueProvider> key_value;
    key_element->QueryInterface(uia::IID_VALUE_PROVIDER, reinterpret_cast<void**>(key_value.out()));
    text = nullptr;
    EXPECT_EQ(key_value->get_Value(&text), static_cast<HRESULT>(UIA_E_INVALIDOPERATION));
    // The refusal must not leave a string behind either.
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(key_value->SetValue(L"secret"), static_cast<HRESULT>(UIA_E_INVALIDOPERATION));
    VARIANT v;
    VariantInit(&v);
    // The property read succeeds but carries no value, so a client that skips the pattern gets no
    // key text this way either.
    EXPECT_EQ(key_element->GetPropertyValue(UIA_ValueValuePropertyId, &v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    auto card_element = element(3);
    EXPECT_EQ(property(card_element.p, UIA_SelectionItemIsSelectedPropertyId), 1);
    // The temporary element keeps its reference until the end of the statement, so the raw pointer
    // is good for the whole call.
    EXPECT_EQ(property(element(4).p, UIA_SelectionItemIsSelectedPropertyId), 0);
}

TEST_F(Providers, PatternsQueueTheSamePressesAndTypingAsTheWidgetsTake) {
    AccessElement server = make(1, AccessRole::edit, "Server");
    server.value = "";
    AccessElement busy = make(2, AccessRole::button, "Checking your code");
    busy.enabled = false;
    publish({server, busy, make(3, AccessRole::radio_button, "Never drop"), make(4, AccessRole::button, "Connect")});
    Owned<uia::IValueProvider> value;
    // The element object is released at the end of this statement; the interface asked for holds a
    // reference of its own and stays usable.
    element(1)->QueryInterface(uia::IID_VALUE_PROVIDER, reinterpret_cast<void**>(value.out()));
    EXPECT_EQ(value->SetValue(L"caf\u00e9.example"), S_OK);
    Owned<uia::IInvokeProvider> press_busy, press_connect;
    element(2)->QueryInterface(uia::IID_INVOKE_PROVIDER, reinterpret_cast<void**>(press_busy.out()));
    // A disabled button refuses the press at once, and nothing is queued: id 2 does not appear in
    // the requests below.
    EXPECT_EQ(press_busy->Invoke(), static_cast<HRESULT>(UIA_E_ELEMENTNOTENABLED));
    Owned<uia::ISelectionItemProvider> pick;
    element(3)->QueryInterface(uia::IID_SELECTION_ITEM_PROVIDER, reinterpret_cast<void**>(pick.out()));
    EXPECT_EQ(pick->Select(), S_OK);
    element(4)->QueryInterface(uia::IID_INVOKE_PROVIDER, reinterpret_cast<void**>(press_connect.out()));
    EXPECT_EQ(press_connect->Invoke(), S_OK);
    VARIANT connect_child;
    VariantInit(&connect_child);
    // An integer variant names a child by its id, here the same button that was just pressed
    // through UI Automation.
    connect_child.vt = VT_I4;
    connect_child.lVal = 4;
    EXPECT_EQ(msaa->accDoDefaultAction(connect_child), S_OK) << "MSAA presses the same way";
    using K = AccessRequest::Kind;
    // Requests keep the order of the calls, and equal ones are not merged: id 4 appears twice,
    // once from each interface. Select on the radio button arrives as a plain press. The typed
    // text is turned from UTF-16 into UTF-8, so the one unit U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(bridge->take_requests(), (std::vector<AccessRequest>{{K::set_value, 1, "caf\xc3\xa9.example"},
                                                                   {K::press, 3, ""},
                                                                   {K::press, 4, ""},
                                                                   {K::press, 4, ""}}));
}

TEST_F(Providers, PlacesAreScreenPixelsOfTheFramesScale) {
    AccessElement a = make(1, AccessRole::button, "Connect");
    a.rect = {10, 20, 100, 30};
    AccessElement b = make(2, AccessRole::button, "Cancel");
    b.rect = {10, 60, 100, 30};
    b.focused = true;
    publish({a, b}, 2);
    POINT origin{0, 0};
    // The client area starts below the caption and inside the border, so the window's own position
    // of 100, 50 cannot serve as the origin.
    ClientToScreen(window, &origin);
    UiaRect rect{};
    ASSERT_EQ(fragment(element(1).p)->get_BoundingRectangle(&rect), S_OK);
    // Left is 10 points times scale 2, so 20 pixels from the client origin; top is 20 times 2, so
    // 40.
    EXPECT_EQ(rect.left, origin.x + 20);
    EXPECT_EQ(rect.top, origin.y + 40);
    EXPECT_EQ(rect.width, 200);
    EXPECT_EQ(rect.height, 60);

    Owned<IRawElementProviderFragmentRoot> as_root;
    root->QueryInterface(IID_IRawElementProviderFragmentRoot, reinterpret_cast<void**>(as_root.out()));
    Owned<IRawElementProviderFragment> hit, miss, focus;
    // Offset 30, 130 is point 15, 65 at scale 2, inside the second button, which spans 10 to 110
    // across and 60 to 90 down.
    ASSERT_EQ(as_root->ElementProviderFromPoint(origin.x + 30, origin.y + 130, hit.out()), S_OK);
    EXPECT_EQ(name(hit.p), L"Cancel");
    // Offset 100 down is point 50, exactly the first button's bottom edge (20 + 30). The edge
    // itself no longer belongs to the button, and the second starts at 60.
    ASSERT_EQ(as_root->ElementProviderFromPoint(origin.x + 30, origin.y + 100, miss.out()), S_OK);
    EXPECT_EQ(miss.p, nullptr) << "between the two";
    ASSERT_EQ(as_root->GetFocus(focus.out()), S_OK);
    EXPECT_EQ(name(focus.p), L"Cancel");
}

// Global because a WinEvent callback gets no user pointer; the test clears it before it sets the
// hook.
std::vector<LONG> focus_children;
// Keeps focus events for the client object, whose child number is the element id.
void CALLBACK on_focus(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT) focus_children.push_back(child);
}

TEST(WindowAccess, TellsMsaaWhereFocusWentAndLetsGoWhenTheWindowIsDestroyed) {
    HWND window = make_window();
    ASSERT_NE(window, nullptr);
    int wakes = 0;
    // Counts calls of the wake callback. Nothing in this test asks for a press or typing, so the
    // count has to stay at zero.
    auto access = std::make_unique<WindowAccess>(window, [&] { ++wakes; });
    focus_children.clear();
    // Out-of-context events reach this thread through its message queue, which is why the loop
    // below must pump messages before the callback can run.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, on_focus,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    AccessElement a = make(1, AccessRole::button, "Connect");
    AccessElement b = make(2, AccessRole::button, "Cancel");
    a.focused = true;
    access->publish(AccessTree{1, {a, b}});
    // The same tree again, with focus unmoved, must raise no second event; a repeat would show as
    // 1, 1 in the list.
    access->publish(AccessTree{1, {a, b}});
    a.focused = false;
    b.focused = true;
    access->publish(AccessTree{1, {a, b}});
    MSG msg;
    // Two seconds bound the wait, so a lost event fails the comparison below instead of hanging
    // the run.
    const ULONGLONG end = GetTickCount64() + 2000;
    while (focus_children.size() < 2 && GetTickCount64() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    UnhookWinEvent(hook);
    EXPECT_EQ(focus_children, (std::vector<LONG>{1, 2})) << "once per move, by child id";

    EXPECT_TRUE(access->answer_get_object(0, static_cast<LPARAM>(OBJID_CLIENT)));
    EXPECT_FALSE(access->answer_get_object(0, static_cast<LPARAM>(OBJID_WINDOW))) << "the system answers for the frame";
    // Called by hand because this window's procedure is DefWindowProcW, which tells the access
    // object nothing about its end.
    access->window_destroyed();
    EXPECT_FALSE(access->answer_get_object(0, static_cast<LPARAM>(OBJID_CLIENT)));
    EXPECT_TRUE(access->take_requests().empty());
    DestroyWindow(window);
    // Released after the window is destroyed, so its destructor has to cope with a handle that is
    // no longer valid.
    access.reset();
    EXPECT_EQ(wakes, 0);
}

TEST_F(Providers, MsaaAnswersNothingOnceTheWindowIsGone) {
    publish({make(1, AccessRole::button, "Connect")});
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    BSTR text = nullptr;
    // Shows that the child id works first, so the later refusals can only come from the
    // disconnect.
    ASSERT_EQ(msaa->get_accName(first, &text), S_OK);
    SysFreeString(text);
    // Cuts the bridge while the window handle itself still exists; the answers below depend on the
    // bridge's state alone.
    bridge->disconnect();
    // Starts at -1 so that the zero must have been written by the call.
    long count = -1;
    EXPECT_EQ(msaa->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // MSAA treats the id as an invalid argument, since there are no children left, where a UI
    // Automation element would say it is not available.
    EXPECT_EQ(msaa->get_accName(first, &text), E_INVALIDARG);
    EXPECT_EQ(msaa->accDoDefaultAction(first), E_INVALIDARG);
    Owned<IRawElementProviderFragment> none;
    // The root itself is not reported as gone: it answers with success and has no first child.
    EXPECT_EQ(fragment(root.p)->Navigate(NavigateDirection_FirstChild, none.out()), S_OK);
    EXPECT_EQ(none.p, nullptr);
}

}  // namespace
}  // namespace zelv::platform
#endif

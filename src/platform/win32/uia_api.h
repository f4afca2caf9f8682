/*
 * Declares a binary interface that Windows defines, so the order of virtual methods, the field
 * layouts and the numeric values must stay as they are. A provider implements the pattern
 * interfaces and is asked for them by their IIDs. On the reading side, UiaNodeFromHandle turns a
 * window into a node, from which properties are read and other nodes reached by UiaNavigate or
 * UiaFind, until UiaNodeRelease gives it up.
 */
#pragma once
// UI Automation as far as mingw-w64's headers lack it: the pattern interfaces a provider
// implements, the control type and event ids, and the node functions that read a tree
// (tests use them as a screen reader would). The import library is made from
// uiautomationcore.def at build time.
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

// Its uiautomationcoreapi.h names a parameter `new`.
#define new new_value
#include <uiautomation.h>
#undef new

namespace zelv::platform::uia {

inline constexpr long BUTTON_CONTROL = 50000;
inline constexpr long EDIT_CONTROL = 50004;
inline constexpr long HYPERLINK_CONTROL = 50005;
inline constexpr long LIST_ITEM_CONTROL = 50007;
inline constexpr long RADIO_BUTTON_CONTROL = 50013;
inline constexpr long TEXT_CONTROL = 50020;
inline constexpr long PANE_CONTROL = 50033;

inline constexpr EVENTID FOCUS_CHANGED_EVENT = 20005;

// {54fcb24b-e18e-47a2-b4d3-eccbe77599a2}
inline constexpr IID IID_INVOKE_PROVIDER = {0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
// {c7935180-6fb3-4201-b174-7df73adbf64a}
inline constexpr IID IID_VALUE_PROVIDER = {0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
// {2acad808-b2d4-452d-a407-91ff1ad167b2}
inline constexpr IID IID_SELECTION_ITEM_PROVIDER = {0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};

// Calls go by vtable slot: Invoke comes right after the three IUnknown methods, so nothing may be
// put before it.
struct IInvokeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// By COM's rules the string from get_Value belongs to the caller, who frees it with SysFreeString,
// while the one given to SetValue stays the caller's.
struct IValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* read_only) = 0;
};

// The container comes back with a reference of its own, which the caller releases.
struct ISelectionItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};

// The reading side, for tests.
enum ConditionType { ConditionType_True = 0, ConditionType_False = 1 };
// Holds only the type, which is enough for the two conditions above: they match everything or
// nothing and need no further data.
struct UiaCondition {
    ConditionType condition_type;
};
// The values are bits that combine: Subtree is 7, that is Element 1, Children 2 and Descendants 4
// together.
enum TreeScope { TreeScope_Element = 1, TreeScope_Children = 2, TreeScope_Descendants = 4, TreeScope_Subtree = 7 };
enum AutomationElementMode { AutomationElementMode_None = 0, AutomationElementMode_Full = 1 };
// Says what to fetch along with each node found. Each array is a bare pointer with its length in
// the count after it, so the two must agree and the arrays must outlive the call.
struct UiaCacheRequest {
    UiaCondition* view_condition;
    TreeScope scope;
    PROPERTYID* properties;
    int property_count;
    PATTERNID* patterns;
    int pattern_count;
    AutomationElementMode element_mode;
};
struct UiaFindParams {
    int max_depth;
    BOOL find_first;
    BOOL exclude_root;
    UiaCondition* find_condition;
};

}  // namespace zelv::platform::uia

extern "C" {
// These need C linkage and the global namespace, since the import library knows them by their
// plain names.
BOOL WINAPI UiaClientsAreListening(void);
HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple* provider);
HRESULT WINAPI UiaNodeFromHandle(HWND window, HUIANODE* node);
// Each node obtained from the calls here is released once through this; a HUIANODE is not a kernel
// handle, so CloseHandle does not fit.
BOOL WINAPI UiaNodeRelease(HUIANODE node);
// The caller clears the filled VARIANT with VariantClear, which frees a string or array inside it.
HRESULT WINAPI UiaGetPropertyValue(HUIANODE node, PROPERTYID property, VARIANT* value);
HRESULT WINAPI UiaGetRuntimeId(HUIANODE node, SAFEARRAY** runtime_id);
// Needed where a node arrives wrapped in a VARIANT, as an element-valued property or an entry of a
// result array does.
HRESULT WINAPI UiaHUiaNodeFromVariant(VARIANT* value, HUIANODE* node);
// The array and the string are the caller's to free, with SafeArrayDestroy and SysFreeString.
HRESULT WINAPI UiaNavigate(HUIANODE node, NavigateDirection direction, zelv::platform::uia::UiaCondition* condition,
                           zelv::platform::uia::UiaCacheRequest* request, SAFEARRAY** data, BSTR* tree_structure);
HRESULT WINAPI UiaFind(HUIANODE node, zelv::platform::uia::UiaFindParams* params,
                       zelv::platform::uia::UiaCacheRequest* request, SAFEARRAY** data, SAFEARRAY** offsets,
                       SAFEARRAY** tree_structures);
}

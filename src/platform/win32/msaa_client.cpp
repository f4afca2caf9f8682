/*
 * Answers MSAA calls about a window's client area from the element tree behind the host's bridge.
 * Calls that name a child first pass its VARIANT through lookup(), which yields the client area
 * itself, one element held by value, or an invalid result; the reply is then built from that.
 * Reads are answered on the spot, while a press or a new value is only handed to the bridge as a
 * request under the element's id. Child ids are positions, so they hold only for the tree as it
 * stands during the call.
 */
#include "platform/win32/msaa_client.h"

#include <optional>
#include <utility>

#include "platform/win32/com_values.h"

namespace zelv::platform {
namespace {

long msaa_role(AccessRole role) {
    switch (role) {
        case AccessRole::button: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessRole::text: return ROLE_SYSTEM_STATICTEXT;
        case AccessRole::edit: return ROLE_SYSTEM_TEXT;
        case AccessRole::hyperlink: return ROLE_SYSTEM_LINK;
        case AccessRole::list_item: return ROLE_SYSTEM_LISTITEM;
        case AccessRole::radio_button: return ROLE_SYSTEM_RADIOBUTTON;
    }
    // Reached only by a value outside the listed roles. The switch has no default, so a compiler
    // can warn when a new role is left out.
    return ROLE_SYSTEM_STATICTEXT;
}

// Each property adds its own bit, so they combine: an enabled, focusable, focused and masked edit
// gives FOCUSABLE, FOCUSED and PROTECTED together.
long msaa_state(const AccessElement& e) {
    long state = 0;
    if (!e.enabled) state |= STATE_SYSTEM_UNAVAILABLE;
    if (e.focusable) state |= STATE_SYSTEM_FOCUSABLE;
    if (e.focused) state |= STATE_SYSTEM_FOCUSED;
    if (e.masked) state |= STATE_SYSTEM_PROTECTED;
    if (e.role == AccessRole::hyperlink) state |= STATE_SYSTEM_LINKED;
    if (e.role == AccessRole::list_item) state |= STATE_SYSTEM_SELECTABLE;
    // MSAA calls a chosen radio button checked, not selected; other roles get the selected bit.
    if (e.selected) state |= e.role == AccessRole::radio_button ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_SELECTED;
    return state;
}

const char* default_action(const AccessElement& e) {
    // Null means no action at all, which get_accDefaultAction reports as an unsupported member.
    if (!e.invokable) return nullptr;
    switch (e.role) {
        case AccessRole::hyperlink: return "Jump";
        case AccessRole::list_item:
        case AccessRole::radio_button: return "Select";
        default: return "Press";
    }
}

// Position 0 becomes child id 1, because id 0 is CHILDID_SELF; lookup() takes the one off again.
HRESULT set_child(VARIANT& out, std::size_t position) { return set_int(out, static_cast<long>(position + 1)); }

HRESULT nothing(VARIANT* out) {
    // S_FALSE with an empty VARIANT is a valid answer of "none", not an error.
    out->vt = VT_EMPTY;
    return S_FALSE;
}

// The client area's accessible object; its children are simple elements whose child ids are
// their places in the published tree, counted from one.
class MsaaClient final : public IAccessible, ComCount {
public:
    explicit MsaaClient(std::shared_ptr<const AccessHost> host) : host_(std::move(host)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // IAccessible comes first, so it also answers for IUnknown. A COM object must return the
        // same IUnknown pointer each time, so keep the order fixed.
        return answer_query(iid, out, {{IID_IAccessible, static_cast<IAccessible*>(this)},
                                       {IID_IDispatch, static_cast<IDispatch*>(this)}});
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    // IDispatch: clients call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* out) override {
        if (!out) return E_POINTER;
        *out = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Checked before the host's window handle is used.
        if (!connected()) return CO_E_OBJNOTCONNECTED;
        // The parent is the system's standard object for the window itself, whose client area this
        // object describes. The caller gets a reference of its own.
        return CreateStdAccessibleObject(host_->window, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        if (!out) return E_POINTER;
        *out = static_cast<long>(bridge().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // S_FALSE with a null pointer tells the client to keep asking this object, passing the
        // child id.
        return lookup(child).valid ? S_FALSE : E_INVALIDARG;  // simple elements have no object of their own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        if (found.self) {
            wchar_t title[256] = {};
            // Unlike GetWindowText, this reads the stored title without sending the window a
            // message, so it does not depend on the window procedure answering. The buffer holds
            // 255 characters and the terminator; a longer title is cut.
            const int n = InternalGetWindowText(host_->window, title, 256);
            // An untitled window has no name, which is not an error.
            if (n <= 0) return S_FALSE;
            *out = SysAllocStringLen(title, static_cast<UINT>(n));
        } else {
            *out = make_bstr(found.element->name);
        }
        // An empty name still allocates a BSTR with no characters, so null here means out of
        // memory.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        if (found.self) return DISP_E_MEMBERNOTFOUND;
        // Stands before the value is looked at, so masked text never goes out, whatever the role.
        if (found.element->masked) return E_ACCESSDENIED;
        // An edit without a value and an element of another role get the same answer: no value to
        // give.
        if (found.element->role != AccessRole::edit || !found.element->value) return DISP_E_MEMBERNOTFOUND;
        *out = make_bstr(*found.element->value);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override { return no_text(child, out); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return no_text(child, out); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override { return no_text(child, out); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        // Emptied first, so the caller can clear the VARIANT even when the child id is refused.
        out->vt = VT_EMPTY;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        return set_int(*out, found.self ? ROLE_SYSTEM_CLIENT : msaa_role(found.element->role));
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        // The client area reports just that it can take the focus; the focused bit appears on
        // elements alone.
        return set_int(*out, found.self ? STATE_SYSTEM_FOCUSABLE : msaa_state(*found.element));
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        const auto id = bridge().focused();
        // The bridge names the focus by element id, while MSAA wants a position. An id without a
        // place in the tree counts as no focus.
        const auto position = id ? bridge().position_of(*id) : std::nullopt;
        if (!position) return nothing(out);
        return set_child(*out, *position);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        return nothing(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        const char* action = found.self ? nullptr : default_action(*found.element);
        if (!action) return DISP_E_MEMBERNOTFOUND;
        *out = make_bstr(action);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT child) override {
        // A good child id gets "not supported" and a bad one "invalid argument", so a client can
        // tell the two apart.
        return lookup(child).valid ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        // The client area has a rectangle of its own, while an element's must first be turned into
        // screen coordinates.
        const PixelRect r = found.self ? host_->client_rect() : host_->screen_rect(found.element->rect);
        *left = r.left;
        *top = r.top;
        *width = r.width;
        *height = r.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        const Lookup found = lookup(start);
        if (!found.valid) return E_INVALIDARG;
        const std::size_t count = bridge().size();
        std::optional<std::size_t> target;
        // From the client area only first and last child lead anywhere, and from an element only
        // next and previous. Other directions, such as up or left, leave target empty and end in
        // S_FALSE.
        if (found.self) {
            if (direction == NAVDIR_FIRSTCHILD && count > 0) target = 0;
            if (direction == NAVDIR_LASTCHILD && count > 0) target = count - 1;
        } else if (direction == NAVDIR_NEXT && found.position + 1 < count) {
            target = found.position + 1;
        } else if (direction == NAVDIR_PREVIOUS && found.position > 0) {
            // Position is unsigned, so the test for more than 0 also keeps this subtraction from
            // wrapping.
            target = found.position - 1;
        }
        if (!target) return S_FALSE;
        return set_child(*out, *target);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        // A point outside the client area gives an empty VARIANT and S_FALSE.
        if (!connected() || !host_->point_in_client(x, y)) return S_FALSE;
        const auto id = host_->element_at(x, y);
        const auto position = id ? bridge().position_of(*id) : std::nullopt;
        // A point inside that meets no element belongs to the client area itself, so the answer is
        // CHILDID_SELF and not "none".
        return position ? set_child(*out, *position) : set_int(*out, CHILDID_SELF);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        if (found.self) return DISP_E_MEMBERNOTFOUND;
        // S_OK says that the press was queued, not that it has happened. The request carries the
        // element's id, not its position, so a tree that changes after the lookup cannot send it
        // to a neighbour.
        switch (bridge().request_press(found.element->id)) {
            case AccessBridge::Outcome::queued: return S_OK;
            // The element went away between the lookup and the request: the same answer as for an
            // id that never existed.
            case AccessBridge::Outcome::gone: return E_INVALIDARG;
            default: return DISP_E_MEMBERNOTFOUND;
        }
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        const Lookup found = lookup(child);
        if (!found.valid) return E_INVALIDARG;
        if (found.self) return DISP_E_MEMBERNOTFOUND;
        // A null BSTR is by convention an empty string, so it asks for an empty value. The length
        // comes from the BSTR, so a null character inside does not cut the text.
        const std::wstring_view text(value ? value : L"", value ? SysStringLen(value) : 0);
        switch (bridge().request_value(found.element->id, from_wide(text))) {
            case AccessBridge::Outcome::queued: return S_OK;
            case AccessBridge::Outcome::gone: return E_INVALIDARG;
            default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    // What a child id stands for. When valid is false the rest means nothing; when self is true
    // element is empty, so callers test valid, then self, before they read element.
    struct Lookup {
        bool valid = false;
        bool self = false;
        std::size_t position = 0;
        std::optional<AccessElement> element;
    };

    AccessBridge& bridge() const { return *host_->bridge; }
    bool connected() const { return bridge().connected(); }

    Lookup lookup(const VARIANT& child) const {
        // Only VT_I4 ids are accepted. With the bridge disconnected even CHILDID_SELF is refused,
        // so methods that go on after a valid result need no connection check of their own.
        if (child.vt != VT_I4 || !connected()) return {};
        if (child.lVal == CHILDID_SELF) return Lookup{true, true, 0, std::nullopt};
        // Must come before the cast: a negative id would turn into a huge unsigned position.
        if (child.lVal < 1) return {};
        const auto position = static_cast<std::size_t>(child.lVal - 1);
        // Id 3 asks for position 2; if the tree has only two elements there is none, and the id is
        // invalid.
        auto element = bridge().element_at_position(position);
        if (!element) return {};
        return Lookup{true, false, position, std::move(element)};
    }

    // For texts no element has: S_FALSE and a null string for a good child id, an error for a bad
    // one.
    HRESULT no_text(const VARIANT& child, BSTR* out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        return lookup(child).valid ? S_FALSE : E_INVALIDARG;
    }

    // Shared, because a client may hold its reference to this object longer than the window's
    // owner keeps the host.
    std::shared_ptr<const AccessHost> host_;
};

}  // namespace

// The count starts at one and that reference is the caller's, to be given back with Release().
IAccessible* make_msaa_client(std::shared_ptr<const AccessHost> host) { return new MsaaClient(std::move(host)); }

}  // namespace zelv::platform

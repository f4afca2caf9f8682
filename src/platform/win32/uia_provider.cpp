/*
 * Answers UI Automation calls about one window from the state its AccessBridge holds. The root
 * turns a child position, a screen point or the focus into a widget id, and new_element wraps that
 * id in a fresh UiaElement. An element keeps no copy of the widget: questions about it look the id
 * up again and give GONE when nothing is found, while Invoke, Select and SetValue become requests
 * to the bridge whose outcome is mapped to an HRESULT. Each element holds a reference on its root,
 * and the root shares ownership of the AccessHost, so both outlive the last element a client
 * keeps.
 */
#include "platform/win32/uia_provider.h"

#include <optional>
#include <utility>

#include "platform/win32/com_values.h"

namespace zelv::platform {
namespace {

// The constant is written as an unsigned hex number too large for the signed HRESULT, so it needs
// the cast.
constexpr HRESULT GONE = static_cast<HRESULT>(UIA_E_ELEMENTNOTAVAILABLE);

// With no default label a compiler can warn when a role is added to the enum but not here; a value
// outside the listed ones is reported as text.
long control_type(AccessRole role) {
    switch (role) {
        case AccessRole::button: return uia::BUTTON_CONTROL;
        case AccessRole::text: return uia::TEXT_CONTROL;
        case AccessRole::edit: return uia::EDIT_CONTROL;
        case AccessRole::hyperlink: return uia::HYPERLINK_CONTROL;
        case AccessRole::list_item: return uia::LIST_ITEM_CONTROL;
        case AccessRole::radio_button: return uia::RADIO_BUTTON_CONTROL;
    }
    return uia::TEXT_CONTROL;
}

// GetPatternProvider and GetPropertyValue both ask this, so an element reports a selected state
// exactly when it offers the selection pattern.
bool selectable(const AccessElement& e) { return e.role == AccessRole::list_item || e.role == AccessRole::radio_button; }
// Must be true before e.value is dereferenced: an edit can come without a value, and then offers
// no value pattern.
bool shows_value(const AccessElement& e) { return e.role == AccessRole::edit && e.value.has_value(); }

// S_OK for queued means only that the request was accepted; the client gets it before the GUI
// thread has taken the request up.
HRESULT outcome_result(AccessBridge::Outcome outcome) {
    switch (outcome) {
        case AccessBridge::Outcome::queued: return S_OK;
        case AccessBridge::Outcome::gone: return GONE;
        case AccessBridge::Outcome::disabled: return static_cast<HRESULT>(UIA_E_ELEMENTNOTENABLED);
        case AccessBridge::Outcome::unsupported: return static_cast<HRESULT>(UIA_E_INVALIDOPERATION);
    }
    return E_FAIL;
}

// UiaRect holds a width and height, not a right and bottom edge: a 200 by 30 box at (100, 50)
// becomes {100, 50, 200, 30}.
UiaRect uia_rect(const PixelRect& r) {
    return UiaRect{double(r.left), double(r.top), double(r.width), double(r.height)};
}

class UiaRoot;
// Declared ahead because the root creates elements, while UiaElement can only be defined once
// UiaRoot is complete.
IRawElementProviderFragment* new_element(UiaRoot* root, std::uint32_t id);

class UiaRoot final : public IRawElementProviderSimple,
                      public IRawElementProviderFragment,
                      public IRawElementProviderFragmentRoot,
                      ComCount {
public:
    explicit UiaRoot(std::shared_ptr<const AccessHost> host) : host_(std::move(host)) {}
    const AccessHost& host() const { return *host_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // Each interface is a separate base with its own address inside the object, so the pointer
        // handed out must be cast to the very interface the iid names.
        return answer_query(iid, out,
                            {{IID_IRawElementProviderSimple, static_cast<IRawElementProviderSimple*>(this)},
                             {IID_IRawElementProviderFragment, static_cast<IRawElementProviderFragment*>(this)},
                             {IID_IRawElementProviderFragmentRoot, static_cast<IRawElementProviderFragmentRoot*>(this)}});
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    // IRawElementProviderSimple: the window's own provider gives its name and type.
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
        if (!out) return E_POINTER;
        *out = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** out) override {
        // Null with S_OK is how a provider says that it does not support a pattern; an error code
        // would mean that the call failed.
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* out) override {
        if (!out) return E_POINTER;
        // VT_EMPTY with S_OK means no answer from here, which leaves the property to the window's
        // host provider.
        out->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The bridge is disconnected when the window is destroyed, so a client still holding the
        // root gets GONE and the dead handle is not used.
        if (!host_->bridge->connected()) return GONE;
        return UiaHostProviderFromHwnd(host_->window, out);
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessBridge& bridge = *host_->bridge;
        std::optional<AccessElement> target;
        if (direction == NavigateDirection_FirstChild) target = bridge.element_at_position(0);
        // Without the size check an empty tree would ask for position -1, or its wrapped value.
        // With three elements the last child is at position 2.
        if (direction == NavigateDirection_LastChild && bridge.size() > 0) {
            target = bridge.element_at_position(bridge.size() - 1);
        }
        // The new element's first reference passes to the client. With no target the result stays
        // null with S_OK, meaning there is nothing in that direction.
        if (target) *out = new_element(this, target->id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;  // the window's provider gives it
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
        if (!out) return E_POINTER;
        *out = UiaRect{0, 0, 0, 0};  // the window's provider gives it
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
        if (!out) return E_POINTER;
        // A pointer returned through an out parameter carries a reference that the client will
        // release, so it has to be counted here.
        AddRef();
        *out = this;
        return S_OK;
    }

    // IRawElementProviderFragmentRoot
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // A point that hits no element is not an error: the result stays null with S_OK.
        if (const auto id = host_->element_at(x, y)) *out = new_element(this, *id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (const auto id = host_->bridge->focused()) *out = new_element(this, *id);
        return S_OK;
    }

private:
    std::shared_ptr<const AccessHost> host_;
};

// A view of one widget that stores just the root and the id. Several objects may stand for the
// same widget at once, so clients compare them by the runtime id and not by pointer.
class UiaElement final : public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public uia::IInvokeProvider,
                         public uia::IValueProvider,
                         public uia::ISelectionItemProvider,
                         ComCount {
public:
    // This reference is given back in the destructor, which is what lets root_ be a plain pointer.
    UiaElement(UiaRoot* root, std::uint32_t id) : root_(root), id_(id) { root_->AddRef(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // Hands out the pattern interfaces whatever the widget's role; only GetPatternProvider
        // looks at the role. The pattern methods therefore cannot assume that their pattern was
        // offered.
        return answer_query(iid, out,
                            {{IID_IRawElementProviderSimple, static_cast<IRawElementProviderSimple*>(this)},
                             {IID_IRawElementProviderFragment, static_cast<IRawElementProviderFragment*>(this)},
                             {uia::IID_INVOKE_PROVIDER, static_cast<uia::IInvokeProvider*>(this)},
                             {uia::IID_VALUE_PROVIDER, static_cast<uia::IValueProvider*>(this)},
                             {uia::IID_SELECTION_ITEM_PROVIDER, static_cast<uia::ISelectionItemProvider*>(this)}});
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
        if (!out) return E_POINTER;
        *out = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const auto e = element();
        if (!e) return GONE;
        // Judged on the widget as it is now, so the answer can change between frames. An invokable
        // radio button offers both Invoke and SelectionItem, as each call asks about one pattern.
        if (pattern == UIA_InvokePatternId && e->invokable) {
            *out = static_cast<uia::IInvokeProvider*>(this);
        } else if (pattern == UIA_ValuePatternId && shows_value(*e)) {
            *out = static_cast<uia::IValueProvider*>(this);
        } else if (pattern == UIA_SelectionItemPatternId && selectable(*e)) {
            *out = static_cast<uia::ISelectionItemProvider*>(this);
        }
        // One count serves all the interfaces of the object, so it does not matter which pointer
        // the client later releases.
        if (*out) add_ref();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
        if (!out) return E_POINTER;
        // Set before the lookup so that the client gets a valid, empty VARIANT on the GONE path
        // and for properties that do not apply.
        out->vt = VT_EMPTY;
        const auto e = element();
        if (!e) return GONE;
        switch (property) {
            case UIA_NamePropertyId: return set_text(*out, e->name);
            case UIA_ControlTypePropertyId: return set_int(*out, control_type(e->role));
            case UIA_IsEnabledPropertyId: return set_bool(*out, e->enabled);
            case UIA_IsKeyboardFocusablePropertyId: return set_bool(*out, e->focusable);
            case UIA_HasKeyboardFocusPropertyId: return set_bool(*out, e->focused);
            case UIA_IsPasswordPropertyId: return set_bool(*out, e->masked);
            case UIA_SelectionItemIsSelectedPropertyId:
                if (selectable(*e)) return set_bool(*out, e->selected);
                break;
            case UIA_ValueValuePropertyId:
                if (shows_value(*e)) return set_text(*out, *e->value);
                break;
            case UIA_ValueIsReadOnlyPropertyId:
                // An edit is read-only exactly when it is disabled; get_IsReadOnly follows the
                // same rule and the two must agree.
                if (shows_value(*e)) return set_bool(*out, !e->enabled);
                break;
            default: break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        // Only the root stands for a window handle; null says that this element has no window of
        // its own.
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_OK;
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Checked before the direction, so a vanished widget gives GONE even for its parent,
        // although the root is still there.
        if (!element()) return GONE;
        std::optional<std::uint32_t> target;
        // The tree is one level deep: every element is a child of the root, and asking an element
        // for its first or last child falls to the default and yields null.
        switch (direction) {
            case NavigateDirection_Parent:
                root_->AddRef();
                *out = static_cast<IRawElementProviderFragment*>(root_);
                return S_OK;
            case NavigateDirection_NextSibling: target = bridge().sibling(id_, 1); break;
            case NavigateDirection_PreviousSibling: target = bridge().sibling(id_, -1); break;
            default: break;
        }
        if (target) *out = new_element(root_, *target);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!element()) return GONE;
        *out = SafeArrayCreateVector(VT_I4, 0, 2);
        if (!*out) return E_OUTOFMEMORY;
        // The leading UiaAppendRuntimeId makes UI Automation prefix the window's own id, so widget
        // ids need to be unique only within the window. Ids above the LONG range turn negative but
        // stay distinct: 4294967295 becomes -1.
        LONG parts[2] = {UiaAppendRuntimeId, static_cast<LONG>(id_)};
        // SafeArrayPutElement copies the value, so the local array may go out of scope.
        for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(*out, &i, &parts[i]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
        if (!out) return E_POINTER;
        *out = UiaRect{0, 0, 0, 0};
        const auto e = element();
        if (!e) return GONE;
        *out = uia_rect(root_->host().screen_rect(e->rect));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_OK;
    }
    // Focus follows the keyboard and the pointer only; the toolkit takes no focus requests.
    HRESULT STDMETHODCALLTYPE SetFocus() override {
        const auto e = element();
        if (!e) return GONE;
        // Success only confirms focus that is already there; in the other case the error tells the
        // client that nothing moved.
        return e->focused ? S_OK : static_cast<HRESULT>(UIA_E_INVALIDOPERATION);
    }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
        if (!out) return E_POINTER;
        // No lookup here: the root is reachable through the held reference even after the widget
        // has gone.
        root_->AddRef();
        *out = static_cast<IRawElementProviderFragmentRoot*>(root_);
        return S_OK;
    }

    // IInvokeProvider: a press in the next frame, as a click.
    HRESULT STDMETHODCALLTYPE Invoke() override { return outcome_result(bridge().request_press(id_)); }

    // IValueProvider: the text of a field that is not masked.
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
        // Null has to be stopped here, because from_wide builds a string view that would read
        // through it. An empty string is passed on as a value.
        if (!value) return E_INVALIDARG;
        return outcome_result(bridge().request_value(id_, from_wide(value)));
    }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const auto e = element();
        if (!e) return GONE;
        // Checked again because a client can get here through QueryInterface, or with a pattern
        // obtained while the field still had a value.
        if (!shows_value(*e)) return static_cast<HRESULT>(UIA_E_INVALIDOPERATION);
        *out = make_bstr(*e->value);
        // A null BSTR here can only be a failed allocation; a good one belongs to the client,
        // which frees it.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
        if (!out) return E_POINTER;
        const auto e = element();
        if (!e) return GONE;
        *out = !e->enabled;
        return S_OK;
    }

    // ISelectionItemProvider: a card or segment is chosen by pressing it; one is always chosen.
    HRESULT STDMETHODCALLTYPE Select() override { return outcome_result(bridge().request_press(id_)); }
    // Adding the chosen element changes nothing and succeeds; adding another would make two
    // chosen, so it is refused.
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return selected_or(static_cast<HRESULT>(UIA_E_INVALIDOPERATION), S_OK); }
    // The mirror case: removing an element that is not chosen succeeds, while removing the chosen
    // one would leave none.
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return selected_or(S_OK, static_cast<HRESULT>(UIA_E_INVALIDOPERATION)); }
    HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
        if (!out) return E_POINTER;
        const auto e = element();
        if (!e) return GONE;
        *out = e->selected;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return element() ? S_OK : GONE;
    }

private:
    // Private, so that an element can end only through its reference count. Releasing the root may
    // delete it too, if this was its last reference.
    ~UiaElement() override { root_->Release(); }

    const AccessBridge& bridge() const { return *root_->host().bridge; }
    // Requests change the bridge although the host is const: the host holds a pointer, and
    // constness does not extend to what it points to.
    AccessBridge& bridge() { return *root_->host().bridge; }
    // Returned by value, so a method judges role, value and state from one lookup even if a new
    // tree is published meanwhile.
    std::optional<AccessElement> element() const { return bridge().element(id_); }
    HRESULT selected_or(HRESULT when_not, HRESULT when_selected) const {
        const auto e = element();
        if (!e) return GONE;
        return e->selected ? when_selected : when_not;
    }

    UiaRoot* root_;
    std::uint32_t id_;
};

IRawElementProviderFragment* new_element(UiaRoot* root, std::uint32_t id) {
    return static_cast<IRawElementProviderFragment*>(new UiaElement(root, id));
}

}  // namespace

IRawElementProviderSimple* make_uia_root(std::shared_ptr<const AccessHost> host) {
    return static_cast<IRawElementProviderSimple*>(new UiaRoot(std::move(host)));
}

IRawElementProviderSimple* make_uia_element(IRawElementProviderSimple* root, std::uint32_t id) {
    // The downcast is unchecked: root must come from make_uia_root, and any other provider would
    // be undefined behaviour.
    return static_cast<IRawElementProviderSimple*>(new UiaElement(static_cast<UiaRoot*>(root), id));
}

}  // namespace zelv::platform

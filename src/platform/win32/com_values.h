#pragma once
// Small pieces of COM that the accessibility objects share: reference counting, and texts,
// numbers and flags put into the VARIANTs and BSTRs the interfaces answer with.
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <initializer_list>
#include <string_view>

#include "platform/win32/wide.h"

namespace zelv::platform {

// A COM object's count, starting at one reference for its maker; the last release deletes it.
class ComCount {
protected:
    struct Offered {
        const IID& iid;
        void* pointer;
    };

    virtual ~ComCount() = default;
    ULONG add_ref() { return ++refs_; }
    ULONG release() {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    // QueryInterface over the interfaces the object offers; the first one also stands for
    // IUnknown.
    HRESULT answer_query(REFIID iid, void** out, std::initializer_list<Offered> offered) {
        if (!out) return E_POINTER;
        *out = nullptr;
        for (const Offered& o : offered) {
            if (iid == o.iid || (iid == IID_IUnknown && &o == offered.begin())) {
                *out = o.pointer;
                add_ref();
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> refs_ = 1;
};

// A BSTR of a UTF-8 text; null when out of memory.
inline BSTR make_bstr(std::string_view utf8) {
    const std::wstring wide = to_wide(utf8);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

inline HRESULT set_text(VARIANT& out, std::string_view utf8) {
    out.vt = VT_BSTR;
    out.bstrVal = make_bstr(utf8);
    if (out.bstrVal) return S_OK;
    out.vt = VT_EMPTY;
    return E_OUTOFMEMORY;
}

inline HRESULT set_int(VARIANT& out, long value) {
    out.vt = VT_I4;
    out.lVal = value;
    return S_OK;
}

inline HRESULT set_bool(VARIANT& out, bool value) {
    out.vt = VT_BOOL;
    out.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

}  // namespace zelv::platform

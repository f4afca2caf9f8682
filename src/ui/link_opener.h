#pragma once
// What a hyperlink hands its address to. The window's implementation opens it in the system's
// browser (platform/open_in_browser.h); tests hand in one that only records it.
#include <string_view>

namespace zelv {

class LinkOpener {
public:
    virtual void open(std::string_view url) = 0;

protected:
    ~LinkOpener() = default;
};

}  // namespace zelv

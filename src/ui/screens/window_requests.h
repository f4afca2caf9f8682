#pragma once
// What a screen may ask of the window around it. The frame update hands one in, so the
// screens never see the runner. Its links open the product's own pages only.
#include "ui/link_opener.h"

namespace zelv {

class WindowRequests : public LinkOpener {
public:
    // Close the window once this frame is done; the program then ends.
    virtual void close_window() = 0;

protected:
    ~WindowRequests() = default;
};

}  // namespace zelv

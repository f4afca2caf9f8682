#pragma once
// The frame's accessibility record as the tree the system's accessibility interfaces serve.
// The frame update publishes it to the window host once a frame, after drawing.
#include "platform/access_tree.h"
#include "ui/access.h"

namespace zelv {

// `scale` is the window's screen pixels per point this frame.
platform::AccessTree access_tree(const AccessRecord& record, float scale);

}  // namespace zelv

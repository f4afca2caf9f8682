#pragma once
// Settings every Dear ImGui context of the window program gets at creation.
#include "ui/imgui_use.h"

namespace zelv {

// Nothing is saved: no layout file, no log file.
inline void prepare_io(ImGuiIO& io) {
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
}

}  // namespace zelv

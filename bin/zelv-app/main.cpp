// zelv-app: the window program.
#include "../gui_entry.h"
#include "window/app_main.h"

int program_main(const std::vector<std::string>& args) { return zelv::app_main(args); }

// zelv-tray: the notification-area companion of the window program.
#include "../gui_entry.h"
#include "tray/tray_main.h"

int program_main(const std::vector<std::string>& args) {
    zelv::tray_main(args);
    return 0;
}

#pragma once
// The other VPNs to warn about, from whoever knows best right now.
#include <string>
#include <vector>

namespace zelv {

class App;

// While the service cannot be reached, the names the program's own watch found; once it
// answers, what the service itself reports. A copy: the App is not changed.
std::vector<std::string> other_vpn_names(App& app);

}  // namespace zelv

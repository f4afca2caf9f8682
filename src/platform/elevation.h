#pragma once
// Whether this process runs with administrator rights.

namespace zelv::platform {

// Windows: the elevation flag of the process token, opened for query only; false when the
// token cannot be opened or asked. Linux: always false (nothing there hops out of root).
bool process_elevated();

}  // namespace zelv::platform

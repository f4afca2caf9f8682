#pragma once
// Files in the data folder are opened sharing read, write and delete with every other opener.
#include <windows.h>

namespace zelv::platform {

inline constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace zelv::platform

// System error codes and the I/O kinds the service link acts on.
#ifdef _WIN32
#include "platform/win32/errors.h"

#include <gtest/gtest.h>

namespace zelv::platform {
namespace {

TEST(Win32Errors, OnlyAccessDeniedIsAPermissionDenial) {
    // A permission denial tells the user this account may not use the service: a file in
    // use, a lock or a missing privilege are no such answer.
    struct Row {
        DWORD code;
        IoKind kind;
        const char* why;
    };
    const Row rows[] = {
        {ERROR_ACCESS_DENIED, IoKind::permission_denied, "access denied"},
        {ERROR_SHARING_VIOLATION, IoKind::other, "opened elsewhere without sharing"},
        {ERROR_LOCK_VIOLATION, IoKind::other, "a locked range"},
        {ERROR_PRIVILEGE_NOT_HELD, IoKind::other, "a privilege this process lacks"},
        {ERROR_PIPE_BUSY, IoKind::other, "every instance of the pipe busy"},
        {ERROR_FILE_NOT_FOUND, IoKind::not_found, "no such pipe"},
        {ERROR_BROKEN_PIPE, IoKind::broken_pipe, "the server closed"},
        {ERROR_SEM_TIMEOUT, IoKind::timed_out, "a time limit"},
    };
    for (const Row& row : rows) {
        const Error error = windows_error(row.code, "connecting to \\\\.\\pipe\\zelv");
        ASSERT_TRUE(error.io_error()) << row.why;
        EXPECT_EQ(error.io_error()->kind, row.kind) << row.why;
        EXPECT_EQ(error.io_error()->native_code, static_cast<long>(row.code)) << row.why;
    }
}

}  // namespace
}  // namespace zelv::platform
#endif

#pragma once
// The numbered failure conditions of the station's run-time. Platform calls return one of these
// as a plain result; the operation that called reports it to the program's error handler, which
// tells the numbers apart exactly as operators know them from the error reports.

namespace platform {

enum class Fault : int {
    None = 0,
    Syntax = 2,
    IllegalFunction = 5,  // also: a screen mode, row count or video page is not available
    OutOfMemory = 7,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNumber = 52,
    FileNotFound = 53,
    DeviceIo = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    CommBufferOverflow = 69,
    PermissionDenied = 70,  // a read-only file, directory or disk
    PathNotFound = 76,
};

constexpr int FaultNumber(Fault f) {
    return static_cast<int>(f);
}

// What went wrong, in a few words for the operator ("disk full").
const char* FaultReason(Fault f);

}  // namespace platform

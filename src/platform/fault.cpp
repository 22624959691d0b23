// The few words each fault is told to the operator with, where a failed save or load is
// reported by name instead of by number.
#include "platform/fault.h"

namespace platform {

const char* FaultReason(Fault f) {
    switch (f) {
        case Fault::None:
            return "no error";
        case Fault::PathNotFound:
            return "directory not found";
        case Fault::FileNotFound:
            return "file not found";
        case Fault::BadFileName:
        case Fault::BadFileNumber:
            return "bad file name";
        case Fault::DiskFull:
            return "disk full";
        case Fault::PermissionDenied:
            return "not allowed to write there";
        case Fault::DeviceIo:
            return "device I/O error";
        case Fault::DeviceTimeout:
        case Fault::DeviceFault:
        case Fault::OutOfPaper:
            return "device fault";
        default:
            return "error";
    }
}

}  // namespace platform

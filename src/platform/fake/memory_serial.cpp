// The byte-queue serial device used by tests and by simulated peers that want a plain pipe.
#include "platform/fake/memory_serial.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

// Plays a serial line with one string per direction and a few state flags. Feed fills incoming_,
// which Receive drains only while the device is open, present and connected; Send gathers bytes in
// sent_ until TakeSent empties it. Vanish closes the device, and after PlugIn it has to be opened
// again.
Fault MemorySerialDevice::Open(int baud) {
    if (openFault_ != Fault::None) {
        Fault f = openFault_;
        // Cleared as it is reported, so the following Open is not refused again.
        openFault_ = Fault::None;
        problem_ = "refused by the test";
        return f;
    }
    if (vanished_) return Fault::DeviceIo;
    problem_.clear();
    open_ = true;
    baud_ = baud;
    // Takes the request and resets it, so only this Open starts as still connecting.
    connecting_ = std::exchange(connectSlowly_, false);
    return Fault::None;
}

// Leaves both queues alone: unread bytes can be received after the next Open.
void MemorySerialDevice::Close() {
    open_ = false;
    connecting_ = false;
}

void MemorySerialDevice::FailConnection(std::string why) {
    connecting_ = false;
    Vanish(std::move(why));
}

std::size_t MemorySerialDevice::Receive(char* buf, std::size_t max) {
    if (!open_ || vanished_ || connecting_) return 0;
    std::size_t n = std::min(max, incoming_.size() - incomingRead_);
    if (n > 0) std::memcpy(buf, incoming_.data() + incomingRead_, n);
    incomingRead_ += n;
    // Reading only advances an index, and the string is cleared once used up: 10 bytes read 4 at a
    // time give 4, 4 and 2, then the reset.
    if (incomingRead_ == incoming_.size()) {
        incoming_.clear();
        incomingRead_ = 0;
    }
    return n;
}

Fault MemorySerialDevice::Send(std::string_view bytes) {
    // Tested first because Vanish also clears open_; otherwise a lost device would report
    // BadFileNumber.
    if (vanished_) return Fault::DeviceIo;
    if (!open_) return Fault::BadFileNumber;
    sent_.append(bytes);
    return Fault::None;
}

void MemorySerialDevice::SetModemControl(bool dtr, bool rts) {
    modemChanges_.push_back({dtr, rts});
}

bool MemorySerialDevice::Dsr() {
    return dsr_ && !vanished_;
}

bool MemorySerialDevice::Vanished() {
    return vanished_;
}

void MemorySerialDevice::Feed(std::string_view bytes) {
    incoming_.append(bytes);
}

std::string MemorySerialDevice::TakeSent() {
    std::string out;
    out.swap(sent_);
    return out;
}

const std::string& MemorySerialDevice::Sent() const {
    return sent_;
}

std::size_t MemorySerialDevice::Unreceived() const {
    return incoming_.size() - incomingRead_;
}

void MemorySerialDevice::SetDsr(bool on) {
    dsr_ = on;
}

void MemorySerialDevice::Vanish(std::string why) {
    vanished_ = true;
    open_ = false;
    problem_ = std::move(why);
    // Only the unread input is lost; sent_ stays for the test to look at.
    incoming_.clear();
    incomingRead_ = 0;
}

void MemorySerialDevice::PlugIn() {
    vanished_ = false;
}

void MemorySerialDevice::PrepareWait(WakeSet& wake) {
    if (open_ && !vanished_ && Unreceived() > 0) wake.DueIn(0);
}

bool MemorySerialDevice::TakeOverrun() {
    bool was = overrun_;
    // Reading clears the flag, so several overruns before one look count as one.
    overrun_ = false;
    return was;
}

void MemorySerialDevice::FailNextOpen(Fault fault) {
    openFault_ = fault;
}

bool MemorySerialDevice::IsOpen() const {
    return open_;
}

int MemorySerialDevice::OpenedBaud() const {
    return baud_;
}

const std::vector<MemorySerialDevice::ModemLines>& MemorySerialDevice::ModemChanges() const {
    return modemChanges_;
}

}  // namespace platform

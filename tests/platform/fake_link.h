#pragma once
// A carrier link for the emulated TNCs' tests: it can be reachable or not, dropped by its far
// end, and reached again; what the far end sends is fed in, what the device sent is collected.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace platform::testing {

class FakeLink : public SerialDevice {
public:
    Fault Open(int baud) override {
        ++opens;
        if (open) ++openedWhileOpen;
        openedBaud = baud;
        if (!reachable) return Fault::DeviceIo;
        open = true;
        gone = false;
        return Fault::None;
    }
    void Close() override { open = false; }
    std::size_t Receive(char* buf, std::size_t max) override {
        if (!open || gone) return 0;
        std::size_t n = std::min(max, incoming.size());
        incoming.copy(buf, n);
        incoming.erase(0, n);
        return n;
    }
    Fault Send(std::string_view bytes) override {
        if (!open || gone) return Fault::DeviceIo;
        sent.append(bytes);
        return Fault::None;
    }
    void SetModemControl(bool, bool) override {}
    bool Dsr() override { return open; }
    bool Vanished() override { return gone; }
    std::string Problem() const override { return gone ? "closed by the far end" : problem; }
    // Input would wake the station through this (made-up) descriptor.
    void PrepareWait(WakeSet& wake) override {
        if (open && !gone) wake.Watch(kDescriptor);
    }
    static constexpr int kDescriptor = 7;

    void Drop() { gone = true; }
    std::string TakeSent() {
        std::string s;
        s.swap(sent);
        return s;
    }

    bool reachable = true;
    std::string problem = "Connection refused";  // why an Open fails
    bool open = false;
    bool gone = false;
    int opens = 0;
    int openedWhileOpen = 0;  // a second connection while one was up
    int openedBaud = 0;
    std::string incoming;
    std::string sent;
};

}  // namespace platform::testing

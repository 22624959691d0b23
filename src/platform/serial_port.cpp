// The station's four serial ports: which device each leads to, whether it is open, its modem
// lines and its 2048-byte receive buffer. Received bytes are moved from the device into the
// buffer whenever the station looks at the port; what does not fit is lost and leaves the
// overflow condition set, as a full receive buffer did on the PC. A port with nothing behind it
// opens like a real port with no cable: it never receives, and what is written goes nowhere.
#include "platform/serial_port.h"

#include <algorithm>

namespace platform {

namespace {

const std::string kNoDescription;

// A flooding device cannot hold the station in one look at the port for longer than this.
constexpr std::size_t kMostBytesPerPump = 1 << 20;

}  // namespace

SerialPorts::Port* SerialPorts::Find(int port) {
    if (port < 1 || port > kPortCount) return nullptr;
    return &ports_[static_cast<std::size_t>(port - 1)];
}

const SerialPorts::Port* SerialPorts::Find(int port) const {
    if (port < 1 || port > kPortCount) return nullptr;
    return &ports_[static_cast<std::size_t>(port - 1)];
}

void SerialPorts::Attach(int port, std::unique_ptr<SerialDevice> device, std::string description) {
    Port* p = Find(port);
    if (p == nullptr) return;
    if (p->open) Close(port);
    p->device = std::move(device);
    p->description = std::move(description);
}

const std::string& SerialPorts::Description(int port) const {
    const Port* p = Find(port);
    return p == nullptr ? kNoDescription : p->description;
}

bool SerialPorts::HasDevice(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->device != nullptr;
}

SerialDevice* SerialPorts::Device(int port) {
    Port* p = Find(port);
    return p == nullptr ? nullptr : p->device.get();
}

Fault SerialPorts::Open(int port, int baud) {
    Port* p = Find(port);
    // There is no "COM5:" to open.
    if (p == nullptr) return Fault::BadFileName;
    if (p->open) Close(port);
    if (p->device) {
        Fault f = p->device->Open(baud);
        if (f != Fault::None) return f;
    }
    p->open = true;
    p->baud = baud;
    p->head = 0;
    p->count = 0;
    p->overflow = false;
    // Opening a port raises DTR and RTS, as the PC's serial driver did; a TNC expects them.
    p->dtr = true;
    p->rts = true;
    if (p->device) p->device->SetModemControl(p->dtr, p->rts);
    return Fault::None;
}

void SerialPorts::Close(int port) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return;
    p->dtr = false;
    p->rts = false;
    if (p->device) {
        if (!p->device->Vanished()) p->device->SetModemControl(false, false);
        p->device->Close();
    }
    p->open = false;
    p->head = 0;
    p->count = 0;
    p->overflow = false;
}

bool SerialPorts::IsOpen(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->open;
}

int SerialPorts::Baud(int port) const {
    const Port* p = Find(port);
    return (p != nullptr && p->open) ? p->baud : 0;
}

void SerialPorts::Pump(Port& p) {
    if (!p.open || !p.device || p.device->Vanished()) return;
    std::size_t taken = 0;
    // Fill the free part of the ring: at most two contiguous pieces (up to the end, then from
    // the start).
    while (p.count < kReceiveBufferSize && taken < kMostBytesPerPump) {
        std::size_t tail = (p.head + p.count) % kReceiveBufferSize;
        std::size_t room = std::min(kReceiveBufferSize - p.count, kReceiveBufferSize - tail);
        std::size_t got = p.device->Receive(p.ring.data() + tail, room);
        if (got == 0) return;
        got = std::min(got, room);
        p.count += got;
        taken += got;
    }
    // The buffer is full: whatever else the device holds is lost.
    std::array<char, 512> spill{};
    while (taken < kMostBytesPerPump) {
        std::size_t got = p.device->Receive(spill.data(), spill.size());
        if (got == 0) break;
        p.overflow = true;
        taken += got;
    }
}

std::size_t SerialPorts::BytesWaiting(int port) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return 0;
    Pump(*p);
    return p->count;
}

std::string SerialPorts::Read(int port, std::size_t n) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return {};
    Pump(*p);
    n = std::min(n, p->count);
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out += p->ring[p->head];
        p->head = (p->head + 1) % kReceiveBufferSize;
    }
    p->count -= n;
    if (p->count == 0) p->head = 0;
    return out;
}

Fault SerialPorts::Write(int port, std::string_view text) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return Fault::BadFileNumber;
    if (!p->device) return Fault::None;
    if (p->device->Vanished()) return Fault::DeviceIo;
    if (text.empty()) return Fault::None;
    return p->device->Send(text);
}

void SerialPorts::SetDtr(int port, bool on) {
    Port* p = Find(port);
    if (p == nullptr) return;
    p->dtr = on;
    if (p->open && p->device && !p->device->Vanished()) p->device->SetModemControl(p->dtr, p->rts);
}

void SerialPorts::SetRts(int port, bool on) {
    Port* p = Find(port);
    if (p == nullptr) return;
    p->rts = on;
    if (p->open && p->device && !p->device->Vanished()) p->device->SetModemControl(p->dtr, p->rts);
}

bool SerialPorts::Dtr(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->dtr;
}

bool SerialPorts::Rts(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->rts;
}

bool SerialPorts::Dsr(int port) {
    Port* p = Find(port);
    if (p == nullptr || !p->open || !p->device || p->device->Vanished()) return false;
    return p->device->Dsr();
}

bool SerialPorts::TakeOverflow(int port) {
    Port* p = Find(port);
    if (p == nullptr) return false;
    if (p->open) Pump(*p);
    bool was = p->overflow;
    p->overflow = false;
    return was;
}

}  // namespace platform

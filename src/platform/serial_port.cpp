// The station's four serial ports: which device each leads to, whether it is open or lost, its
// modem lines and its 2048-byte receive buffer. Received bytes are moved from the device into
// the buffer whenever the station looks at the port or waits, but only as many as the buffer
// has room for: the rest waits with the device, so a busy station delays input and never loses
// it. A port with nothing behind it opens like a real port with no cable: it never receives,
// and what is written goes nowhere.
#include "platform/serial_port.h"

#include <algorithm>

namespace platform {

namespace {

const std::string kNoText;

// Words for the operator when a device cannot say itself why it failed.
std::string FaultWords(Fault fault) {
    switch (fault) {
        case Fault::PathNotFound:
        case Fault::FileNotFound:
            return "not found";
        case Fault::BadFileName:
            return "not a serial device";
        case Fault::DeviceTimeout:
            return "no answer";
        default:
            return "device error";
    }
}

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
    return p == nullptr ? kNoText : p->description;
}

bool SerialPorts::HasDevice(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->device != nullptr;
}

SerialDevice* SerialPorts::Device(int port) {
    Port* p = Find(port);
    return p == nullptr ? nullptr : p->device.get();
}

void SerialPorts::MarkLost(Port& p, Fault fault) {
    if (p.lost) return;
    p.lost = true;
    p.lossUntold = true;
    p.returnUntold = false;
    p.nextTry = -1;
    p.reason = p.device ? p.device->Problem() : std::string();
    if (p.reason.empty()) p.reason = fault == Fault::None ? "gone away" : FaultWords(fault);
}

Fault SerialPorts::Open(int port, int baud) {
    Port* p = Find(port);
    // There is no "COM5:" to open.
    if (p == nullptr) return Fault::BadFileName;
    if (p->open) Close(port);
    p->open = true;
    p->baud = baud;
    p->head = 0;
    p->count = 0;
    p->overflow = false;
    p->lost = false;
    p->connecting = false;
    p->lossUntold = p->returnUntold = false;
    // Opening a port raises DTR and RTS, as the PC's serial driver did; a TNC expects them.
    p->dtr = true;
    p->rts = true;
    if (!p->device) return Fault::None;
    Fault f = p->device->Open(baud);
    if (f != Fault::None) {
        MarkLost(*p, f);
        return f;
    }
    // A connection on its way is open for the station: what it writes is kept for the peer,
    // and a failure to connect is a loss like any other.
    p->connecting = p->device->Connecting();
    p->device->SetModemControl(p->dtr, p->rts);
    return Fault::None;
}

void SerialPorts::MarkBack(Port& p) {
    p.lost = false;
    p.reason.clear();
    p.returnUntold = true;
    p.device->SetModemControl(p.dtr, p.rts);
}

void SerialPorts::SettleConnecting(Port& p) {
    if (!p.connecting || !p.open || !p.device) return;
    if (p.device->Connecting()) return;
    p.connecting = false;
    if (p.device->Vanished()) {
        if (!p.lost) {
            MarkLost(p, Fault::DeviceIo);
            return;
        }
        // A retry that failed: no news, only the reason may have changed.
        std::string why = p.device->Problem();
        if (!why.empty()) p.reason = why;
        return;
    }
    if (p.lost) MarkBack(p);
}

void SerialPorts::Close(int port) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return;
    p->dtr = false;
    p->rts = false;
    if (p->device) {
        if (!p->lost && !p->device->Vanished()) p->device->SetModemControl(false, false);
        p->device->Close();
    }
    p->open = false;
    p->lost = false;
    p->connecting = false;
    p->lossUntold = p->returnUntold = false;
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
    SettleConnecting(p);
    if (!p.open || !p.device || p.lost) return;
    // Fill the free part of the ring: at most two contiguous pieces (up to the end, then from
    // the start). What does not fit stays with the device.
    while (p.count < kReceiveBufferSize) {
        std::size_t tail = (p.head + p.count) % kReceiveBufferSize;
        std::size_t room = std::min(kReceiveBufferSize - p.count, kReceiveBufferSize - tail);
        std::size_t got = p.device->Receive(p.ring.data() + tail, room);
        if (got == 0) break;
        p.count += std::min(got, room);
    }
    if (p.device->TakeOverrun()) p.overflow = true;
    // What arrived before the device went away stays in the buffer for the station.
    if (p.device->Vanished()) MarkLost(p, Fault::None);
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
    std::string out(n, '\0');
    std::size_t first = std::min(n, kReceiveBufferSize - p->head);
    std::copy_n(p->ring.data() + p->head, first, out.data());
    std::copy_n(p->ring.data(), n - first, out.data() + first);
    p->head = (p->head + n) % kReceiveBufferSize;
    p->count -= n;
    if (p->count == 0) p->head = 0;
    return out;
}

Fault SerialPorts::Write(int port, std::string_view text) {
    Port* p = Find(port);
    if (p == nullptr || !p->open) return Fault::BadFileNumber;
    if (!p->device || p->lost || text.empty()) return Fault::None;
    Fault f = p->device->Send(text);
    if (p->device->Vanished()) {
        MarkLost(*p, f);
        return Fault::None;
    }
    return f;
}

void SerialPorts::SetDtr(int port, bool on) {
    Port* p = Find(port);
    if (p == nullptr) return;
    p->dtr = on;
    if (p->open && p->device && !p->lost) p->device->SetModemControl(p->dtr, p->rts);
}

void SerialPorts::SetRts(int port, bool on) {
    Port* p = Find(port);
    if (p == nullptr) return;
    p->rts = on;
    if (p->open && p->device && !p->lost) p->device->SetModemControl(p->dtr, p->rts);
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
    if (p == nullptr || !p->open || !p->device || p->lost || p->device->Vanished()) return false;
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

bool SerialPorts::Lost(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->open && p->lost;
}

const std::string& SerialPorts::LostReason(int port) const {
    const Port* p = Find(port);
    return p != nullptr && p->lost ? p->reason : kNoText;
}

void SerialPorts::RetryLost(double now) {
    for (Port& p : ports_) {
        SettleConnecting(p);
        if (!p.open || !p.lost || !p.device) continue;
        if (p.nextTry < 0) p.nextTry = now + kRetrySeconds;
        if (now < p.nextTry) continue;
        p.device->Close();
        p.connecting = false;
        Fault f = p.device->Open(p.baud);
        p.nextTry = now + kRetrySeconds;
        if (f != Fault::None) {
            std::string why = p.device->Problem();
            p.reason = why.empty() ? FaultWords(f) : why;
            continue;
        }
        // A connection on its way: the port stays lost until it is made (or fails), and the
        // station carries on meanwhile.
        p.connecting = p.device->Connecting();
        if (!p.connecting) MarkBack(p);
    }
}

double SerialPorts::SecondsUntilRetry(double now) const {
    double soonest = 1e9;
    for (const Port& p : ports_) {
        if (!p.open || !p.lost || !p.device) continue;
        soonest = std::min(soonest, p.nextTry < 0 ? 0.0 : std::max(0.0, p.nextTry - now));
    }
    return soonest;
}

std::optional<PortChange> SerialPorts::TakeChange(int port) {
    Port* p = Find(port);
    if (p == nullptr) return std::nullopt;
    if (p->lossUntold) {
        p->lossUntold = false;
        return PortChange::Lost;
    }
    if (p->returnUntold) {
        p->returnUntold = false;
        return PortChange::Back;
    }
    return std::nullopt;
}

void SerialPorts::PrepareWait(WakeSet& wake) {
    for (Port& p : ports_) {
        Pump(p);
        // A full buffer waits for the station to read it: its device is not listened to, so
        // that the wait does not end over and over for bytes that cannot be taken yet.
        if (p.open && p.device && !p.lost && p.count < kReceiveBufferSize) {
            p.device->PrepareWait(wake);
        } else if (p.connecting) {
            p.device->PrepareWait(wake);  // the connection being made, lost port or not
        }
    }
}

}  // namespace platform

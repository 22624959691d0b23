#pragma once
// The station's one source of chance (path draws, schedule growth, scatter of vicinity
// positions, duty-cycle jitter). A small linear congruential generator that can be seeded, so
// that runs on the simulated clock repeat exactly.
#include <cstdint>

namespace core {

class Random {
public:
    explicit Random(std::uint32_t seed = 0x50000) : state_(seed & 0xFFFFFF) {}
    void Seed(std::uint32_t seed) { state_ = seed & 0xFFFFFF; }
    // Seeds from a time of day in seconds.
    void SeedFromTime(float seconds) {
        Seed(static_cast<std::uint32_t>(static_cast<double>(seconds) * 100.0) ^ 0x5A5A5Au);
    }
    // Uniform in [0, 1).
    float Next() {
        state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
        return static_cast<float>(state_) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace core

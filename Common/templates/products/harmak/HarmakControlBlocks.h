#pragma once

// The two control blocks of the Harmak template: ids 0-92 are the continuous controls (pots,
// encoders, sliders, pedal, joystick and touch-pad axes), ids 93-149 the buttons. The id is
// compared as unsigned, so a negative id belongs to neither block.
namespace HarmakControlBlocks {

constexpr unsigned kLastBlockA = 92;
constexpr unsigned kFirstBlockB = 93;
constexpr unsigned kLastBlockB = 149;

inline bool IsControlBlockA(int id) { return static_cast<unsigned>(id) <= kLastBlockA; }
inline bool IsControlBlockB(int id) {
    return static_cast<unsigned>(id) >= kFirstBlockB && static_cast<unsigned>(id) <= kLastBlockB;
}

}  // namespace HarmakControlBlocks

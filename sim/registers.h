// The register block at $1000-$103F as the simulator models it: the
// addresses and bits of the timer, port A, the SCI and HPRIO, and the
// interrupt sources with their vectors.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

inline constexpr std::uint16_t REGISTER_BASE = 0x1000;
inline constexpr std::uint16_t REGISTER_MASK = 0xFFC0;  // the block's 64 addresses

inline constexpr std::uint16_t REG_PORTA = 0x1000;
inline constexpr std::uint16_t REG_CFORC = 0x100B;
inline constexpr std::uint16_t REG_OC1M = 0x100C;
inline constexpr std::uint16_t REG_OC1D = 0x100D;
inline constexpr std::uint16_t REG_TCNT = 0x100E;  // high byte; low at $100F
inline constexpr std::uint16_t REG_TOC1 = 0x1016;  // TOC1-TOC4, then TI4O5, two bytes each
inline constexpr std::uint16_t REG_TI4O5 = 0x101E;
inline constexpr std::uint16_t REG_TCTL1 = 0x1020;
inline constexpr std::uint16_t REG_TMSK1 = 0x1022;
inline constexpr std::uint16_t REG_TFLG1 = 0x1023;
inline constexpr std::uint16_t REG_TMSK2 = 0x1024;
inline constexpr std::uint16_t REG_TFLG2 = 0x1025;
inline constexpr std::uint16_t REG_PACTL = 0x1026;
inline constexpr std::uint16_t REG_SCCR2 = 0x102D;
inline constexpr std::uint16_t REG_SCSR = 0x102E;
inline constexpr std::uint16_t REG_SCDR = 0x102F;
inline constexpr std::uint16_t REG_HPRIO = 0x103C;
// nobusim's own: a byte written to this address, reserved on the chip,
// goes to the profile channel (the file prof.out of the host).
inline constexpr std::uint16_t REG_PROFILE_DATA = 0x1037;

// TMSK1 / TFLG1: one bit per output compare, OC1 in bit 7 down to OC5 in
// bit 3 (which is IC4's when PACTL's I4/O5 is set); the input captures
// below them.
inline constexpr std::uint8_t TFLG1_OC1 = 0x80;
inline constexpr std::uint8_t TFLG1_OC5 = 0x08;
// TMSK2 / TFLG2.
inline constexpr std::uint8_t TMSK2_TOI = 0x80;
inline constexpr std::uint8_t TMSK2_RTII = 0x40;
inline constexpr std::uint8_t TMSK2_PAOVI = 0x20;
inline constexpr std::uint8_t TMSK2_PAII = 0x10;
inline constexpr std::uint8_t TMSK2_PR = 0x03;
inline constexpr std::uint8_t TFLG2_TOF = 0x80;
inline constexpr std::uint8_t TFLG2_RTIF = 0x40;
inline constexpr std::uint8_t TFLG2_PAOVF = 0x20;
inline constexpr std::uint8_t TFLG2_PAIF = 0x10;
// PACTL.
inline constexpr std::uint8_t PACTL_I4O5 = 0x04;
inline constexpr std::uint8_t PACTL_RTR = 0x03;
// SCSR. IDLE is set for good once the console input has ended, so a
// program can tell the end of input from a byte not yet arrived.
inline constexpr std::uint8_t SCSR_TDRE = 0x80;
inline constexpr std::uint8_t SCSR_TC = 0x40;
inline constexpr std::uint8_t SCSR_RDRF = 0x20;
inline constexpr std::uint8_t SCSR_IDLE = 0x10;
inline constexpr std::uint8_t SCSR_OR = 0x08;  // overrun, with a timed receiver (--baud)
// SCCR2.
inline constexpr std::uint8_t SCCR2_TIE = 0x80;
inline constexpr std::uint8_t SCCR2_TCIE = 0x40;
inline constexpr std::uint8_t SCCR2_RIE = 0x20;
inline constexpr std::uint8_t SCCR2_ILIE = 0x10;
// HPRIO: the source promoted above the others.
inline constexpr std::uint8_t HPRIO_PSEL = 0x0F;
inline constexpr std::uint8_t HPRIO_RESET = 0x05;  // PSEL 0101: no promotion

// The prescaler bits of TMSK2 take writes only this many E cycles after reset.
inline constexpr std::uint64_t TIMER_PROTECT_CYCLES = 64;
// The shortest real-time interrupt period, in E cycles (PACTL RTR = 00).
inline constexpr std::uint64_t RTI_BASE_PERIOD = 1u << 13;

// Interrupt sources, highest fixed priority first (XIRQ is non-maskable and
// comes before them all).
enum Source : std::uint8_t {
    SOURCE_XIRQ,
    SOURCE_IRQ,
    SOURCE_RTI,
    SOURCE_IC1,
    SOURCE_IC2,
    SOURCE_IC3,
    SOURCE_OC1,
    SOURCE_OC2,
    SOURCE_OC3,
    SOURCE_OC4,
    SOURCE_OC5,  // or IC4, which shares its bit, vector and priority
    SOURCE_TOF,
    SOURCE_PAOV,
    SOURCE_PAI,
    SOURCE_SPI,
    SOURCE_SCI,
    SOURCE_COUNT,
    SOURCE_NONE = SOURCE_COUNT,
};

struct SourceInfo {
    const char* name;
    std::uint16_t vector;
};

inline constexpr std::array<SourceInfo, SOURCE_COUNT> SOURCES = {{
    {"XIRQ", 0xFFF4},
    {"IRQ", 0xFFF2},
    {"RTI", 0xFFF0},
    {"IC1", 0xFFEE},
    {"IC2", 0xFFEC},
    {"IC3", 0xFFEA},
    {"OC1", 0xFFE8},
    {"OC2", 0xFFE6},
    {"OC3", 0xFFE4},
    {"OC4", 0xFFE2},
    {"OC5", 0xFFE0},
    {"TOF", 0xFFDE},
    {"PAOV", 0xFFDC},
    {"PAI", 0xFFDA},
    {"SPI", 0xFFD8},
    {"SCI", 0xFFD6},
}};

// HPRIO's PSEL value to the source it promotes; the reserved code 0101
// promotes IRQ, which is on top already.
inline constexpr std::array<Source, 16> PSEL_SOURCE = {
    SOURCE_TOF, SOURCE_PAOV, SOURCE_PAI, SOURCE_SPI, SOURCE_SCI, SOURCE_IRQ, SOURCE_IRQ, SOURCE_RTI,
    SOURCE_IC1, SOURCE_IC2,  SOURCE_IC3, SOURCE_OC1, SOURCE_OC2, SOURCE_OC3, SOURCE_OC4, SOURCE_OC5,
};

inline constexpr std::uint16_t VECTOR_TABLE = 0xFFC0;
inline constexpr std::uint16_t VECTOR_SWI = 0xFFF6;
inline constexpr std::uint16_t VECTOR_ILLEGAL = 0xFFF8;
inline constexpr std::uint16_t VECTOR_RESET = 0xFFFE;

}  // namespace sim

// The register block's devices: the timer (TCNT, output compares, the
// real-time interrupt), port A, the SCI console's interrupts, HPRIO and the
// IRQ and XIRQ lines, and the choice of the interrupt to take.
//
// Nothing here runs on every instruction. Events are applied when the
// processor reaches the cycle of the next one (next_peripheral_event) and
// whenever a register is read or written, so registers always read as of
// the end of the instruction that accesses them.
#pragma once

#include <cstdint>

#include "sim/cpu.h"

namespace sim {

// The timer, port A's compare-driven pins, SCCR2 and HPRIO to their reset
// state, at cycle 0; the line requests are kept, not yet asserted.
void reset_peripherals(Cpu& cpu);

// Register accesses by instructions (address in the register block).
std::uint8_t read_register(Cpu& cpu, std::uint16_t address);
void write_register(Cpu& cpu, std::uint16_t address, std::uint8_t value);

// Applies every event up to the cycle count: compare matches, overflows,
// real-time ticks and line requests. TCNT's bytes in memory follow.
void advance_peripherals(Cpu& cpu);

// The cycle of the next event after the cycle count.
std::uint64_t next_peripheral_event(const Cpu& cpu);

// The source to take now: XIRQ unless X is set, then the maskable ones
// unless I is set, by priority with HPRIO's promotion; SOURCE_NONE if none.
Source pending_interrupt(Cpu& cpu);

// Taking the interrupt releases the IRQ or XIRQ line that asked for it.
void acknowledge_interrupt(Cpu& cpu, Source source);

// False when a processor in WAI can never be woken: I set, and X set or no
// XIRQ request left.
bool wait_can_end(const Cpu& cpu);

// The value of TCNT at the cycle count.
std::uint16_t timer_count(const Cpu& cpu);

}  // namespace sim

#include "sim/peripherals.h"

#include <algorithm>
#include <bit>

namespace sim {

namespace {

// How often input from a terminal is looked at while RIE waits for a byte
// (1 ms of a 2 MHz E clock).
constexpr std::uint64_t SCI_POLL_CYCLES = 2000;

// The output compares OC1-OC5, by index 0-4: their TFLG1, TMSK1 and CFORC
// bit, which for OC2-OC5 is also the port A pin they drive.
constexpr int COMPARE_COUNT = 5;
constexpr std::array<std::uint8_t, COMPARE_COUNT> COMPARE_BIT = {0x80, 0x40, 0x20, 0x10, 0x08};
constexpr std::array<unsigned, 4> PRESCALE_SHIFT = {0, 2, 3, 4};  // E / 1, 4, 8, 16

// Pin actions of TCTL1.
enum PinAction : unsigned { PIN_NONE, PIN_TOGGLE, PIN_CLEAR, PIN_SET };

// The interrupt sources behind the flag bits of TFLG1 and TFLG2, bit 7 first.
constexpr std::array<Source, 8> TFLG1_SOURCE = {SOURCE_OC1, SOURCE_OC2, SOURCE_OC3, SOURCE_OC4,
                                                SOURCE_OC5, SOURCE_IC1, SOURCE_IC2, SOURCE_IC3};
constexpr std::array<Source, 4> TFLG2_SOURCE = {SOURCE_TOF, SOURCE_RTI, SOURCE_PAOV, SOURCE_PAI};

constexpr std::uint32_t source_bit(Source source) { return 1u << source; }

std::uint16_t register16(const Cpu& cpu, std::uint16_t address) {
    return static_cast<std::uint16_t>(cpu.memory[address] << 8 | cpu.memory[address + 1]);
}

void request_service(Cpu& cpu) { cpu.next_event = cpu.cycles; }

// ---- the timer ----------------------------------------------------------

std::uint64_t ticks_at(const Timer& timer, std::uint64_t cycle) {
    if (cycle < timer.origin_cycle) return timer.origin_ticks;
    return timer.origin_ticks + ((cycle - timer.origin_cycle) >> timer.prescale_shift);
}

std::uint64_t cycle_of_tick(const Timer& timer, std::uint64_t tick) {
    return timer.origin_cycle + ((tick - timer.origin_ticks) << timer.prescale_shift);
}

// The first count after `after` at which TCNT reads `value`.
std::uint64_t next_tick_reading(std::uint64_t after, std::uint16_t value) {
    std::uint64_t first = after + 1;
    return first + static_cast<std::uint16_t>(value - static_cast<std::uint16_t>(first));
}

// TI4O5 is OC5's compare register only while PACTL's I4/O5 is clear.
bool compare_active(const Cpu& cpu, int index) {
    return index != COMPARE_COUNT - 1 || !(cpu.memory[REG_PACTL] & PACTL_I4O5);
}

std::uint16_t compare_value(const Cpu& cpu, int index) {
    return register16(cpu, static_cast<std::uint16_t>(REG_TOC1 + 2 * index));
}

// OC2-OC5 take their pin action from TCTL1, two bits each from OC2's in
// bits 7-6 down; OC1 copies OC1D into the pins OC1M selects.
unsigned pin_action(const Cpu& cpu, int index) {
    return cpu.memory[REG_TCTL1] >> (2 * (COMPARE_COUNT - 1 - index)) & 3u;
}

void compare_action(Cpu& cpu, int index) {
    std::uint8_t& port = cpu.memory[REG_PORTA];
    if (index == 0) {
        std::uint8_t pins = cpu.memory[REG_OC1M] & 0xF8;
        port = static_cast<std::uint8_t>((port & ~pins) | (cpu.memory[REG_OC1D] & pins));
        return;
    }
    std::uint8_t pin = COMPARE_BIT[index];
    switch (pin_action(cpu, index)) {
    case PIN_TOGGLE: port ^= pin; break;
    case PIN_CLEAR: port &= static_cast<std::uint8_t>(~pin); break;
    case PIN_SET: port |= pin; break;
    default: break;
    }
}

// The actions of the compares in `which` (TFLG1 bits), OC1's last so that
// it wins on a pin it shares with another.
void compare_actions(Cpu& cpu, std::uint8_t which) {
    for (int index = 1; index < COMPARE_COUNT; ++index)
        if ((which & COMPARE_BIT[index]) && compare_active(cpu, index)) compare_action(cpu, index);
    if (which & COMPARE_BIT[0]) compare_action(cpu, 0);
}

// Port A pins an output compare drives: writes to the port leave them.
std::uint8_t compare_driven_pins(const Cpu& cpu) {
    std::uint8_t pins = 0;
    for (int index = 1; index < COMPARE_COUNT; ++index)
        if (pin_action(cpu, index) != PIN_NONE && compare_active(cpu, index)) pins |= COMPARE_BIT[index];
    return pins;
}

std::uint64_t next_compare_tick(const Cpu& cpu, std::uint64_t after) {
    std::uint64_t next = next_tick_reading(after, 0);  // the overflow
    for (int index = 0; index < COMPARE_COUNT; ++index)
        if (compare_active(cpu, index)) next = std::min(next, next_tick_reading(after, compare_value(cpu, index)));
    return next;
}

void apply_compares(Cpu& cpu, std::uint64_t tick) {
    auto count = static_cast<std::uint16_t>(tick);
    std::uint8_t matched = 0;
    for (int index = 0; index < COMPARE_COUNT; ++index)
        if (compare_active(cpu, index) && compare_value(cpu, index) == count) matched |= COMPARE_BIT[index];
    compare_actions(cpu, matched);
    cpu.memory[REG_TFLG1] |= matched;
    if (count == 0) cpu.memory[REG_TFLG2] |= TFLG2_TOF;
}

std::uint64_t rti_period(const Cpu& cpu) { return RTI_BASE_PERIOD << (cpu.memory[REG_PACTL] & PACTL_RTR); }

// The real-time interrupt comes from a divider running since reset: its
// ticks fall on the multiples of the period.
std::uint64_t next_multiple(std::uint64_t cycle, std::uint64_t period) { return (cycle / period + 1) * period; }

void advance_timer(Cpu& cpu) {
    Timer& timer = cpu.io.timer;
    std::uint64_t now = ticks_at(timer, cpu.cycles);
    while (timer.ticks_applied < now) {
        std::uint64_t tick = next_compare_tick(cpu, timer.ticks_applied);
        if (tick > now) {
            timer.ticks_applied = now;
            break;
        }
        apply_compares(cpu, tick);
        timer.ticks_applied = tick;
    }
    cpu.memory[REG_TCNT] = static_cast<std::uint8_t>(now >> 8);
    cpu.memory[REG_TCNT + 1] = static_cast<std::uint8_t>(now);
    if (cpu.cycles >= timer.rti_due) {
        cpu.memory[REG_TFLG2] |= TFLG2_RTIF;
        timer.rti_due = next_multiple(cpu.cycles, rti_period(cpu));
    }
}

// The count goes on from where it is, at the new rate.
void set_prescaler(Cpu& cpu, unsigned select) {
    Timer& timer = cpu.io.timer;
    timer.origin_ticks = ticks_at(timer, cpu.cycles);
    timer.origin_cycle = cpu.cycles;
    timer.prescale_shift = PRESCALE_SHIFT[select];
}

// ---- interrupt lines and sources ----------------------------------------

void advance_line(InterruptLine& line, std::uint64_t cycle) {
    while (line.next < line.requests.size() && line.requests[line.next] <= cycle) {
        line.asserted = true;
        ++line.next;
    }
}

std::uint64_t next_request(const InterruptLine& line) {
    return line.next < line.requests.size() ? line.requests[line.next] : UINT64_MAX;
}

std::uint32_t flag_sources(std::uint8_t flags, const Source* sources, std::size_t count) {
    std::uint32_t pending = 0;
    for (std::size_t bit = 0; bit < count; ++bit)
        if (flags & (0x80 >> bit)) pending |= source_bit(sources[bit]);
    return pending;
}

// The maskable sources asking now, but for the SCI (which may have to read
// ahead in the input to know).
std::uint32_t maskable_pending(const Cpu& cpu) {
    std::uint32_t pending = cpu.io.irq.asserted ? source_bit(SOURCE_IRQ) : 0;
    auto flags1 = static_cast<std::uint8_t>(cpu.memory[REG_TFLG1] & cpu.memory[REG_TMSK1]);
    auto flags2 = static_cast<std::uint8_t>(cpu.memory[REG_TFLG2] & cpu.memory[REG_TMSK2]);
    pending |= flag_sources(flags1, TFLG1_SOURCE.data(), TFLG1_SOURCE.size());
    pending |= flag_sources(flags2, TFLG2_SOURCE.data(), TFLG2_SOURCE.size());
    return pending;
}

// The transmitter is always ready (TDRE and TC set), a received byte is
// there as soon as the input has one (or the line delivers it, timed), and
// IDLE stays set after its end.
bool sci_pending(Cpu& cpu) {
    std::uint8_t control = cpu.memory[REG_SCCR2];
    if (control & (SCCR2_TIE | SCCR2_TCIE)) return true;
    const Console& console = cpu.console;
    if (console.character_cycles) {
        if ((control & SCCR2_RIE) && (console.full || console.overrun)) return true;
        return (control & SCCR2_ILIE) && console.input_ended;
    }
    if (control & SCCR2_RIE) {
        if (console_input_ready(cpu.console)) return true;
        if (!cpu.console.input_ended) cpu.io.sci_poll_due = cpu.cycles + SCI_POLL_CYCLES;
    }
    return (control & SCCR2_ILIE) && cpu.console.input_ended;
}

}  // namespace

void reset_peripherals(Cpu& cpu) {
    cpu.io.timer = Timer{};
    for (InterruptLine* line : {&cpu.io.irq, &cpu.io.xirq}) {
        line->next = 0;
        line->asserted = false;
    }
    cpu.io.sci_poll_due = UINT64_MAX;
    Console& console = cpu.console;
    console.receive_due = console.character_cycles ? console.character_cycles : UINT64_MAX;
    console.data = 0;
    console.full = console.overrun = console.status_seen = false;
    for (int index = 0; index < COMPARE_COUNT; ++index) {
        cpu.memory[REG_TOC1 + 2 * index] = 0xFF;
        cpu.memory[REG_TOC1 + 2 * index + 1] = 0xFF;
    }
    for (std::uint16_t address : {REG_CFORC, REG_OC1M, REG_OC1D, REG_TCNT, static_cast<std::uint16_t>(REG_TCNT + 1),
                                  REG_TCTL1, REG_TMSK1, REG_TFLG1, REG_TMSK2, REG_TFLG2, REG_PACTL, REG_SCCR2})
        cpu.memory[address] = 0;
    cpu.memory[REG_HPRIO] = HPRIO_RESET;
}

void advance_peripherals(Cpu& cpu) {
    advance_timer(cpu);
    if (cpu.console.receive_due <= cpu.cycles) console_line_advance(cpu.console, cpu.cycles, SCI_POLL_CYCLES);
    advance_line(cpu.io.irq, cpu.cycles);
    advance_line(cpu.io.xirq, cpu.cycles);
}

std::uint64_t next_peripheral_event(const Cpu& cpu) {
    const Timer& timer = cpu.io.timer;
    std::uint64_t next = std::min(cycle_of_tick(timer, next_compare_tick(cpu, timer.ticks_applied)), timer.rti_due);
    next = std::min({next, next_request(cpu.io.irq), next_request(cpu.io.xirq), cpu.console.receive_due});
    if (cpu.io.sci_poll_due > cpu.cycles && (cpu.memory[REG_SCCR2] & SCCR2_RIE)) next = std::min(next, cpu.io.sci_poll_due);
    return next;
}

std::uint8_t read_register(Cpu& cpu, std::uint16_t address) {
    advance_peripherals(cpu);
    switch (address) {
    case REG_CFORC: return 0;
    case REG_SCSR: return console_status(cpu.console);
    case REG_SCDR:
        request_service(cpu);  // the next byte may be there
        return console_receive(cpu.console);
    default: return cpu.memory[address];
    }
}

void write_register(Cpu& cpu, std::uint16_t address, std::uint8_t value) {
    advance_peripherals(cpu);
    std::uint8_t& stored = cpu.memory[address];
    switch (address) {
    case REG_PORTA: {
        std::uint8_t held = compare_driven_pins(cpu);
        stored = static_cast<std::uint8_t>((stored & held) | (value & ~held));
        break;
    }
    case REG_CFORC: compare_actions(cpu, value); break;  // reads as 0 all the same
    case REG_TCNT:
    case REG_TCNT + 1: break;  // counts by itself
    case REG_TFLG1:
    case REG_TFLG2: stored &= static_cast<std::uint8_t>(~value); break;
    case REG_TMSK2:
        if (cpu.cycles <= TIMER_PROTECT_CYCLES) {
            set_prescaler(cpu, value & TMSK2_PR);
        } else {
            value = static_cast<std::uint8_t>((value & ~TMSK2_PR) | (stored & TMSK2_PR));
        }
        stored = value;
        break;
    case REG_PACTL:
        stored = value;
        cpu.io.timer.rti_due = next_multiple(cpu.cycles, rti_period(cpu));
        break;
    case REG_SCDR:
        console_transmit(cpu.console, value);
        stored = value;
        break;
    case REG_PROFILE_DATA:
        profile_channel_send(cpu.profile_channel, value);
        stored = value;
        break;
    case REG_HPRIO:
        // PSEL changes only while interrupts are masked.
        if (!(cpu.ccr & CC_I)) value = static_cast<std::uint8_t>((value & ~HPRIO_PSEL) | (stored & HPRIO_PSEL));
        stored = value;
        break;
    default: stored = value; break;
    }
    request_service(cpu);
}

Source pending_interrupt(Cpu& cpu) {
    if (cpu.io.xirq.asserted && !(cpu.ccr & CC_X)) return SOURCE_XIRQ;
    if (cpu.ccr & CC_I) return SOURCE_NONE;
    std::uint32_t pending = maskable_pending(cpu);
    Source promoted = PSEL_SOURCE[cpu.memory[REG_HPRIO] & HPRIO_PSEL];
    if ((pending == 0 || promoted == SOURCE_SCI) && sci_pending(cpu)) pending |= source_bit(SOURCE_SCI);
    if (pending & source_bit(promoted)) return promoted;
    if (pending == 0) return SOURCE_NONE;
    return static_cast<Source>(std::countr_zero(pending));
}

void acknowledge_interrupt(Cpu& cpu, Source source) {
    if (source == SOURCE_IRQ) cpu.io.irq.asserted = false;
    if (source == SOURCE_XIRQ) cpu.io.xirq.asserted = false;
}

bool wait_can_end(const Cpu& cpu) {
    if (!(cpu.ccr & CC_I)) return true;
    const InterruptLine& xirq = cpu.io.xirq;
    return !(cpu.ccr & CC_X) && (xirq.asserted || xirq.next < xirq.requests.size());
}

std::uint16_t timer_count(const Cpu& cpu) { return static_cast<std::uint16_t>(ticks_at(cpu.io.timer, cpu.cycles)); }

}  // namespace sim

// The SCI as the console: SCDR writes go to standard output, SCSR shows the
// transmitter always ready, RDRF while input has a byte and IDLE once the
// input has ended; SCDR reads take the next input byte. Or, timed, the
// receiver as the line feeds it (see Console).
#include "sim/cpu.h"

namespace sim {

namespace {

constexpr int INPUT_ENDED = -1;
constexpr int INPUT_NOT_YET = -2;

int next_input_byte(Console& console) {
    if (!console.input) {
        if (console.scripted_pos >= console.scripted.size()) return INPUT_ENDED;
        return static_cast<unsigned char>(console.scripted[console.scripted_pos++]);
    }
    host::Reader& reader = *console.input;
    if (reader.pos >= reader.len) {
        // About to wait for the user, or to look for a key: let them see
        // the prompt first.
        if (console.output) host::flush(*console.output);
        if (!console.wait_for_input && !host::input_ready(reader.file)) return INPUT_NOT_YET;
    }
    return host::get(reader);
}

}  // namespace

bool console_input_ready(Console& console) {
    if (console.pending < 0 && !console.input_ended) {
        int byte = next_input_byte(console);
        console.input_ended = byte == INPUT_ENDED;
        if (byte >= 0) console.pending = byte;
    }
    return console.pending >= 0;
}

std::uint8_t console_status(Console& console) {
    if (console.character_cycles) {
        console.status_seen = console.full || console.overrun;
        return static_cast<std::uint8_t>(SCSR_TDRE | SCSR_TC | (console.full ? SCSR_RDRF : 0) |
                                          (console.overrun ? SCSR_OR : 0) | (console.input_ended ? SCSR_IDLE : 0));
    }
    bool ready = console_input_ready(console);
    return static_cast<std::uint8_t>(SCSR_TDRE | SCSR_TC | (ready ? SCSR_RDRF : 0) | (console.input_ended ? SCSR_IDLE : 0));
}

// With nothing left to receive the data register reads as zero.
std::uint8_t console_receive(Console& console) {
    if (console.character_cycles) {
        if (console.status_seen) console.full = console.overrun = false;
        console.status_seen = false;
        return console.data;
    }
    if (!console_input_ready(console)) return 0;
    auto byte = static_cast<std::uint8_t>(console.pending);
    console.pending = -1;
    return byte;
}

void console_transmit(Console& console, std::uint8_t byte) {
    if (!console.output) {
        console.captured.push_back(static_cast<char>(byte));
        return;
    }
    host::put(*console.output, static_cast<char>(byte));
    if (console.flush_lines && byte == '\n') host::flush(*console.output);
}

void console_line_advance(Console& console, std::uint64_t now, std::uint64_t poll_cycles) {
    while (console.receive_due <= now) {
        int byte = next_input_byte(console);
        if (byte == INPUT_ENDED) {
            console.input_ended = true;
            console.receive_due = UINT64_MAX;
            return;
        }
        if (byte == INPUT_NOT_YET) {
            console.receive_due = now + poll_cycles;
            return;
        }
        if (console.full) {
            console.overrun = true;
        } else {
            console.data = static_cast<std::uint8_t>(byte);
            console.full = true;
        }
        console.receive_due += console.character_cycles;
    }
}

}  // namespace sim

// The SCI as the console: SCDR writes go to standard output, SCSR shows the
// transmitter always ready and RDRF while input has a byte, SCDR reads take
// the next input byte.
//
// Whether input has a byte is only known by reading it, so polling SCSR
// with nothing received yet reads ahead one byte, waiting for it if need
// be; at end of input RDRF stays clear for good.
#include "sim/cpu.h"

namespace sim {

namespace {

int next_input_byte(Console& console) {
    if (!console.input) {
        if (console.scripted_pos >= console.scripted.size()) return -1;
        return static_cast<unsigned char>(console.scripted[console.scripted_pos++]);
    }
    host::Reader& reader = *console.input;
    // About to wait for the user: let them see the prompt first.
    if (reader.pos >= reader.len && console.output) host::flush(*console.output);
    return host::get(reader);
}

bool input_ready(Console& console) {
    if (console.pending < 0 && !console.input_ended) {
        console.pending = next_input_byte(console);
        console.input_ended = console.pending < 0;
    }
    return console.pending >= 0;
}

}  // namespace

std::uint8_t console_status(Console& console) {
    return static_cast<std::uint8_t>(SCSR_TDRE | SCSR_TC | (input_ready(console) ? SCSR_RDRF : 0));
}

// With nothing left to receive the data register reads as zero.
std::uint8_t console_receive(Console& console) {
    if (!input_ready(console)) return 0;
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

}  // namespace sim

// The profile channel: the run-time library of an instrumented program
// sends its counts here at exit, and the host keeps them in a file.
#include "sim/cpu.h"

namespace sim {

void profile_channel_send(ProfileChannel& channel, std::uint8_t byte) {
    if (channel.path.empty()) {
        channel.captured.push_back(static_cast<char>(byte));
        return;
    }
    if (channel.failed) return;
    if (!channel.open) {
        if (!host::create(channel.output.file, channel.path.c_str(), host::Mode::binary)) {
            channel.failed = true;
            channel.error = host::error_text();
            return;
        }
        channel.open = true;
    }
    host::put(channel.output, static_cast<char>(byte));
}

bool profile_channel_close(ProfileChannel& channel) {
    if (channel.open) {
        bool written = host::flush(channel.output);
        if (!written) channel.error = host::error_text();
        if (!host::close(channel.output.file) && written) {
            written = false;
            channel.error = host::error_text();
        }
        channel.failed = !written;
        channel.open = false;
    }
    return !channel.failed;
}

}  // namespace sim

// The two sections: their location counters, load addresses and limits,
// and what each one used, for the checks at the end of a pass and for the
// summary.
//
// Besides its 16-bit location counter, each section counts how often the
// counter ran past $FFFF since its last origin, which gives its position
// in unbounded terms: a section that runs past the top of memory, or past
// its limit, is then found and measured instead of wrapping silently. The
// addresses a section uses are kept as ranges of positions ("runs"),
// closed whenever the position jumps (org, sect, load, limit, rmb back);
// bytes emitted and bytes reserved with rmb both count as used.
//
// `load` makes the bytes of a section go into the S-records at other
// addresses than they run at (a ROM image of initialised variables): the
// output adds the current section's image offset to each record's
// address, while labels keep their run addresses.
#include <algorithm>

#include "assembler/assembler.h"

namespace nobuas {

namespace {

constexpr std::uint64_t MEMORY_END = 0x10000;  // one past $FFFF

struct UsedRange {
    std::uint64_t first = 0;
    std::uint64_t end = 0;  // one past the last position
    bool loaded = false;
    std::int64_t image_delta = 0;  // load address minus run address
};

struct Section {
    // The location while the other section is current.
    std::uint16_t location = 0;
    std::uint32_t location_wraps = 0;
    std::uint16_t image_offset = 0;
    std::uint64_t run_start = 0;  // where the current run of used positions began
    bool loading = false;
    bool load_known = false;  // the load address was known when met in this pass
    std::int64_t image_delta = 0;
    bool limited = false;
    bool limit_known = false;     // its value was known when it was met in this pass
    std::uint16_t limit = 0;      // the last usable address
    std::uint64_t reached = 0;    // the highest position reached under the limit
    std::uint64_t past_top = 0;   // the most bytes the section ran past $FFFF
    std::uint64_t image_past_top = 0;
    std::vector<UsedRange> used;  // in the order met; adjacent runs merged
};

struct Sections {
    Section section[2];
    int current = 0;
    std::vector<std::string> overflows;  // messages of limits that ended overflowed
};
Sections sections;

Section& current_section() { return sections.section[sections.current]; }

std::uint64_t position() { return (std::uint64_t{assembly.location_wraps} << 16) + assembly.location; }

void set_position(std::uint64_t value) {
    assembly.location = static_cast<std::uint16_t>(value);
    assembly.location_wraps = static_cast<std::uint32_t>(value >> 16);
}

std::string hex_address(std::uint64_t value) {
    constexpr char HEX[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), HEX[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "$" + digits;
}

std::string byte_count(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

std::string section_name(const Section& section) {
    return "section " + std::to_string(&section - sections.section);
}

void note_reach(Section& section, std::uint64_t end) {
    if (end > MEMORY_END) section.past_top = std::max(section.past_top, end - MEMORY_END);
    if (section.limited) section.reached = std::max(section.reached, end);
    if (section.loading && section.load_known) {
        std::int64_t image_end = static_cast<std::int64_t>(end) + section.image_delta;
        if (image_end > static_cast<std::int64_t>(MEMORY_END)) {
            section.image_past_top =
                std::max(section.image_past_top, static_cast<std::uint64_t>(image_end) - MEMORY_END);
        }
    }
}

void add_used(Section& section, std::uint64_t first, std::uint64_t end) {
    if (!section.used.empty()) {
        UsedRange& last = section.used.back();
        if (last.end == first && last.loaded == section.loading && last.image_delta == section.image_delta) {
            last.end = end;
            return;
        }
    }
    section.used.push_back(UsedRange{first, end, section.loading, section.image_delta});
}

// Ends the current section's run at the current position.
void close_run() {
    Section& section = current_section();
    std::uint64_t end = position();
    if (end > section.run_start) {
        add_used(section, section.run_start, end);
        note_reach(section, end);
    }
    section.run_start = end;
}

// A new run starts at the current position; the S-records too.
void jumped() {
    current_section().run_start = position();
    flush_record();
}

void end_limit(Section& section) {
    if (!section.limited) return;
    section.limited = false;
    std::uint64_t last_end = std::uint64_t{section.limit} + 1;
    if (section.limit_known && section.reached > last_end) {
        sections.overflows.push_back(section_name(section) + " overflows its limit " + hex_address(section.limit) +
                                     " by " + byte_count(section.reached - last_end));
    }
}

// The first loaded address of a section's used ranges, in the image.
bool image_start(const std::vector<UsedRange>& used, std::uint64_t& address) {
    bool found = false;
    for (const UsedRange& range : used) {
        if (!range.loaded) continue;
        std::uint64_t image = static_cast<std::uint64_t>(static_cast<std::int64_t>(range.first) + range.image_delta);
        if (!found || image < address) address = image;
        found = true;
    }
    return found;
}

void print_section(const Section& section) {
    std::vector<UsedRange> used = section.used;
    std::sort(used.begin(), used.end(), [](const UsedRange& a, const UsedRange& b) { return a.first < b.first; });
    std::uint64_t bytes = 0;
    std::uint64_t covered_to = 0;
    for (const UsedRange& range : used) {
        std::uint64_t from = std::max(range.first, covered_to);
        if (range.end > from) bytes += range.end - from;
        covered_to = std::max(covered_to, range.end);
    }
    if (bytes == 0) return;
    std::string line = section_name(section) + " first " + hex_address(used.front().first) + " end " +
                       hex_address(covered_to) + " bytes " + std::to_string(bytes);
    std::uint64_t load = 0;
    if (image_start(section.used, load)) line += " load " + hex_address(load);
    line += '\n';
    console_put(line);
}

}  // namespace

void reset_sections() {
    sections = Sections{};
    assembly.location = 0;
    assembly.location_wraps = 0;
    assembly.image_offset = 0;
}

void select_section(int number) {
    close_run();
    Section& old_section = current_section();
    old_section.location = assembly.location;
    old_section.location_wraps = assembly.location_wraps;
    old_section.image_offset = assembly.image_offset;
    sections.current = number;
    Section& section = current_section();
    assembly.location = section.location;
    assembly.location_wraps = section.location_wraps;
    assembly.image_offset = section.image_offset;
    jumped();
}

void set_origin(std::uint16_t address) {
    close_run();
    Section& section = current_section();
    end_limit(section);
    section.loading = false;
    section.image_delta = 0;
    assembly.image_offset = 0;
    set_position(address);
    jumped();
}

// Forward, the reserved bytes are used and the run goes on; in a loaded
// section they are zeros in the image, so that the image holds every byte
// of the section. Backward moves the location only.
void reserve_bytes(std::int64_t count) {
    std::uint64_t from = position();
    if (count < 0) {
        close_run();
        std::uint64_t back = static_cast<std::uint64_t>(-count);
        set_position(back <= from ? from - back : static_cast<std::uint16_t>(from - back));
        jumped();
        return;
    }
    std::uint64_t to = from + static_cast<std::uint64_t>(count);
    if (current_section().loading && assembly.pass == 2 && from < MEMORY_END) {
        // Past the top is an error at the end of the pass: no zeros for it.
        emit_image_zeros(static_cast<std::uint32_t>(std::min(to, MEMORY_END) - from));
        if (to <= MEMORY_END) return;
    }
    set_position(to);
    flush_record();
}

void start_load(std::uint16_t address, bool known) {
    close_run();
    Section& section = current_section();
    section.loading = true;
    section.load_known = known;
    section.image_delta = static_cast<std::int64_t>(address) - static_cast<std::int64_t>(position());
    assembly.image_offset = static_cast<std::uint16_t>(address - assembly.location);
    jumped();
}

void set_limit(std::uint16_t last, bool known) {
    close_run();
    Section& section = current_section();
    end_limit(section);
    section.limited = true;
    section.limit_known = known;
    section.limit = last;
    section.reached = position();
    jumped();
}

void check_sections() {
    close_run();
    for (Section& section : sections.section) end_limit(section);
    for (const std::string& message : sections.overflows) report_program_error(message);
    for (const Section& section : sections.section) {
        if (section.past_top != 0) {
            report_program_error(section_name(section) + " runs past $FFFF by " + byte_count(section.past_top));
        }
        if (section.image_past_top != 0) {
            report_program_error(section_name(section) + " load image runs past $FFFF by " +
                                 byte_count(section.image_past_top));
        }
    }
}

void print_section_summary() {
    for (const Section& section : sections.section) print_section(section);
}

}  // namespace nobuas

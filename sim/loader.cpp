/*
 * Puts a program's starting bytes into simulator memory: RAM contents from a fill rule, then the
 * data of S-record text. load_srecords cuts the text into lines, parse_record decodes and checks
 * each into a Record, and only a record that passes can write to memory. Table bytes are tracked
 * one bit each, then folded into one bit per vector, which vector_loaded reads. Filling must come
 * before loading, because it overwrites loaded bytes in its range.
 */
#include "sim/loader.h"

#include <array>
#include <cstdint>

namespace sim {

namespace {

// The longest record: "S", type, and 255 bytes in hex.
constexpr std::size_t SREC_MAX_BYTES = 255;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim_end(std::string_view line) {
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    return line;
}

struct Record {
    char type = 0;
    std::array<std::uint8_t, SREC_MAX_BYTES> bytes{};  // address, data, checksum
    std::size_t count = 0;
};

// Decodes the hex after "Sn" and checks the count byte and the checksum.
bool parse_record(std::string_view line, Record& record) {
    // The length test comes first so that both indexes are valid. Hex letters sort above '9', so
    // the type is left as '0' to '9'.
    if (line.size() < 4 || line[0] != 'S' || hex_digit(line[1]) < 0 || line[1] > '9') return false;
    record.type = line[1];
    std::string_view hex = line.substr(2);
    if (hex.size() % 2 != 0) return false;
    unsigned sum = 0;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hex_digit(hex[i]), low = hex_digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        auto byte = static_cast<std::uint8_t>(high << 4 | low);
        sum += byte;
        if (i == 0) {
            record.count = byte;
            // Checked before any byte is stored, which bounds the index below: a count of 255
            // needs 512 digits and ends at bytes[254].
            if (hex.size() != 2 + 2 * record.count) return false;
        } else {
            record.bytes[i / 2 - 1] = byte;
        }
    }
    // The sum takes in the count and checksum bytes: 03 00 00 FC adds up to $FF. A count of at
    // least 3 keeps the caller's count - 3 from wrapping.
    return record.count >= 3 && (sum & 0xFF) == 0xFF;
}

// Both bytes of each vector: bit 2n and 2n+1 of the loaded vector-table bytes.
std::uint32_t whole_vectors(std::uint64_t bytes) {
    std::uint32_t vectors = 0;
    for (unsigned n = 0; n < 32; ++n)
        if ((bytes >> (2 * n) & 3) == 3) vectors |= 1u << n;
    return vectors;
}

// The result starts afresh, so it reports no loaded addresses or vectors even when earlier records
// wrote to memory.
LoadResult bad_record(int line_number) {
    LoadResult result;
    result.ok = false;
    result.bad_line = line_number;
    return result;
}

// splitmix64: a fixed, portable sequence, unlike the distributions of <random>.
std::uint64_t next_random(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool in_register_block(unsigned address) { return (address & REGISTER_MASK) == REGISTER_BASE; }

}  // namespace

void fill_memory(Memory& memory, std::uint16_t first, std::uint16_t last, const Fill& fill) {
    std::uint64_t state = fill.seed;
    std::uint64_t bits = 0;
    // The counter is wider than 16 bits so that the loop can end when last is $FFFF.
    for (unsigned address = first, n = 0; address <= last; ++address, ++n) {
        std::uint8_t value = fill.pattern;
        if (fill.kind == RamFill::random) {
            // One draw serves eight addresses, low byte first. Skipped register addresses still
            // advance n, so they don't shift later bytes.
            if (n % 8 == 0) bits = next_random(state);
            value = static_cast<std::uint8_t>(bits >> (8 * (n % 8)));
        } else if (fill.kind == RamFill::zeros) {
            value = 0;
        }
        if (!in_register_block(address)) memory[address] = value;
    }
}

bool vector_loaded(const LoadResult& result, std::uint16_t address) {
    // The range test guards the shift; $FFFE gives bit 31.
    return address >= VECTOR_TABLE && (result.vectors_loaded >> ((address - VECTOR_TABLE) / 2) & 1);
}

LoadResult load_srecords(std::string_view text, Memory& memory) {
    LoadResult result;
    std::uint64_t table_bytes = 0;  // bit n: $FFC0 + n was loaded
    int line_number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim_end(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line_number;
        if (line.empty()) continue;
        Record record;
        if (!parse_record(line, record)) return bad_record(line_number);
        std::size_t data_bytes = record.count - 3;
        unsigned address = record.bytes[0] << 8 | record.bytes[1];
        switch (record.type) {
        case '0':
            break;
        case '5':
        case '9':
            if (data_bytes != 0) return bad_record(line_number);
            // Emptying the text ends the loop, so later lines go unchecked.
            if (record.type == '9') text = {};
            break;
        case '1':
            // Tested before the first write: two bytes at $FFFE fit, three reject the whole
            // record.
            if (address + data_bytes > MEMORY_SIZE) return bad_record(line_number);
            for (std::size_t i = 0; i < data_bytes; ++i) {
                memory[address + i] = record.bytes[2 + i];
                result.loaded.set(address + i);
                if (address + i >= VECTOR_TABLE) table_bytes |= 1ull << (address + i - VECTOR_TABLE);
            }
            break;
        default:
            return bad_record(line_number);
        }
    }
    result.vectors_loaded = whole_vectors(table_bytes);
    result.has_reset_vector = vector_loaded(result, VECTOR_RESET);
    return result;
}

}  // namespace sim

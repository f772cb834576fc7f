// The memory maps shared by nobu and nobusim: presets, maps by addresses,
// and the messages for maps that cannot be.
#include "sim/memory_map.h"

#include <gtest/gtest.h>

namespace {

// Looks up presets by name, classifies addresses in them and parses maps written as text. Area
// checks sit on either side of a boundary, such as $103F inside the register block and $1040
// outside it. An unknown preset yields a null pointer, while a map that cannot be parsed yields
// false and a message. The two tests share no state.
TEST(MemoryMap, PresetsAndAreas) {
    const memory_map::Map* e9 = memory_map::find_preset("e9");
    ASSERT_NE(e9, nullptr);
    EXPECT_EQ(e9->ram.last, 0x01FF);
    EXPECT_EQ(e9->rom.first, 0xD000);
    EXPECT_EQ(memory_map::area_of(*e9, 0x0000), memory_map::Area::ram);
    EXPECT_EQ(memory_map::area_of(*e9, 0x0200), memory_map::Area::outside);
    EXPECT_EQ(memory_map::area_of(*e9, 0x103F), memory_map::Area::registers);
    EXPECT_EQ(memory_map::area_of(*e9, 0x1040), memory_map::Area::outside);
    EXPECT_EQ(memory_map::area_of(*e9, 0xFFFF), memory_map::Area::rom);
    EXPECT_FALSE(memory_map::find_preset("default")->checked);
    EXPECT_EQ(memory_map::find_preset("e10"), nullptr);
}

TEST(MemoryMap, ByAddresses) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: accepted
    };
    // Items may come in any order. The limits are exact: $0000-$007F is 128 bytes, so a stack of
    // 128 leaves nothing for variables and is refused. A register block at $FFF0 would end at
    // $FFF0 + $40 = $10030, past the address space.
    const Case cases[] = {
        {"ram=0000-03FF,rom=8000-FFFF,stack=200,regs=1000", nullptr},
        {"rom=C000-FFFF,ram=0040-00FF", nullptr},
        {"ram=0000-03FF", "a memory map by addresses needs ram=FIRST-LAST and rom=FIRST-LAST"},
        {"ram=0000-03FF,rom=0200-FFFF", "RAM and ROM overlap"},
        {"ram=0000-10FF,rom=C000-FFFF", "RAM or ROM overlaps the register block"},
        {"ram=0000-007F,rom=C000-FFFF,stack=128", "the stack room takes all of RAM"},
        {"ram=03FF-0000,rom=C000-FFFF", "bad memory map item \"ram=03FF-0000\""},
        {"ram=0000-03FF,rom=C000-1FFFF", "bad memory map item \"rom=C000-1FFFF\""},
        {"ram=0000-03FF,rom=C000-FFFF,flash=1", "bad memory map item \"flash=1\""},
        {"regs=FFF0,ram=0000-03FF,rom=C000-EFFF", "the register block does not fit below $10000"},
        {"e10", "unknown memory map \"e10\" (presets: default, e9, a1; or "
                "ram=FIRST-LAST,rom=FIRST-LAST[,regs=ADDR][,stack=BYTES])"},
    };
    for (const Case& c : cases) {
        memory_map::Map map{};
        std::string error;
        bool accepted = memory_map::parse_map(c.text, map, error);
        if (c.error == nullptr) {
            EXPECT_TRUE(accepted) << c.text << ": " << error;
            // A map given by addresses comes back with checking on, unlike the default preset.
            EXPECT_TRUE(map.checked) << c.text;
        } else {
            EXPECT_FALSE(accepted) << c.text;
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

}  // namespace

// The code list of the current function: the entries the front end appends
// while a body is parsed and the code generator walks at its end.
//
// Only the entries that expressions already need are here: the locals that
// need a frame slot and the frame addresses made from a base plus a
// constant. The DAG builder adds the forests, labels, jumps, blocks and
// switch tables.
#pragma once

#include <cstdint>

struct Symbol;

constexpr std::uint16_t CODE_BLOCK_BEGIN = 0;
constexpr std::uint16_t CODE_BLOCK_END = 1;
constexpr std::uint16_t CODE_LOCAL = 2;
constexpr std::uint16_t CODE_ADDRESS = 3;
constexpr std::uint16_t CODE_DEFPOINT = 4;
constexpr std::uint16_t CODE_LABEL = 5;
constexpr std::uint16_t CODE_BARRIER = 6;
constexpr std::uint16_t CODE_ASM = 7;
constexpr std::uint16_t CODE_GEN = 8;
constexpr std::uint16_t CODE_JUMP = 9;
constexpr std::uint16_t CODE_SWITCH = 10;

struct Code {
    std::uint16_t kind;
    Code* prev;
    Code* next;
    union {
        Symbol* local;  // CODE_LOCAL
        struct {        // CODE_ADDRESS: sym is base + offset
            Symbol* sym;
            Symbol* base;
            std::int16_t offset;
        } address;
    } u;
};

// The fixed head entry and the last entry of the current function's list.
extern Code code_head;
extern Code* code_tail;

// Appends a fresh entry (function arena) of the kind at code_tail.
Code* new_code(std::uint16_t kind);
// Places a symbol in the frame once: a LOCAL entry, and the symbol becomes
// defined.
void add_local(Symbol* p);
// Empties the list for the next function; its entries die with the
// function arena.
void reset_code_list();

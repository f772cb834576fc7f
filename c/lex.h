// The lexer: turns the characters of the input buffer into tokens for the
// recursive-descent parsers, which keep one token of look-ahead in
// current_token. Keywords are found by comparing characters in place; inline
// assembly (asm) is consumed here and never returned as a token.
#pragma once

#include <array>
#include <cstdint>

#include "c/input.h"
#include "c/sym.h"
#include "c/tokens.h"

// The name of each token code as %k prints it; null for codes without one.
extern const std::array<const char*, TOKEN_CODES> token_names;
// The kind of each token code: KW_CHAR starts a type, KW_STATIC a storage
// class, KW_IF a statement, TK_IDENT an expression; 0 for asm and codes
// without a name; every other token is its own kind.
extern const std::array<std::uint8_t, TOKEN_CODES> token_kind;

// Character classes; bits may combine.
constexpr std::uint8_t CC_BLANK = 1;
constexpr std::uint8_t CC_NEWLINE = 2;
constexpr std::uint8_t CC_LETTER = 4;
constexpr std::uint8_t CC_DIGIT = 8;
constexpr std::uint8_t CC_HEX = 16;
constexpr std::uint8_t CC_OTHER = 32;
extern const std::array<std::uint8_t, 256> char_class;

constexpr int LITERAL_CAPACITY = 4096;  // characters plus the zero byte
constexpr int LITERAL_MAX_CHARS = 4094; // stored; further ones are dropped

// The lexer's state. The parsers keep one token of look-ahead in
// current_token: every Part that needs the next token stores read_token's
// result there.
struct Lexer {
    int current_token;
    // Identifier: its interned name. Number: its first character in the
    // input buffer. Character or string constant: literal_buffer.
    const char* token_text;
    // Identifier: the visible symbol or null. Constant: &constant_token.
    // The type keywords: the symbol of the type's name.
    Symbol* token_symbol;
    Coordinate current_coordinate;
    // Reused for every constant token: only its type and value are set.
    Symbol constant_token;
    // The opening quote, then the literal's characters and a zero byte.
    unsigned char literal_buffer[1 + LITERAL_CAPACITY];
    // Number of characters in literal_buffer after the quote (zero byte not
    // counted); a string may hold zero bytes of its own.
    int literal_length;
    // Set while an asm is read: an "asm" among its tokens is only the word,
    // so that a run of them cannot nest without bound.
    bool reading_inline_asm;
};
extern Lexer lex;
void reset_lexer();

int read_token();
// Skips blanks and line ends; returns the next character unconsumed, or
// TK_END at the end of input.
int skip_white();

// Inline assembly text as handed to emit_asm: a name after "%" that denotes
// a visible variable is replaced by one byte holding its operand index 0-9.
// The text is interned followed by a second zero byte, so a reader that
// takes "%" plus a byte below 10 as an operand and steps over both always
// stops at a zero byte.
constexpr int ASM_TEXT_LIMIT = 120;
constexpr int ASM_OPERAND_SLOTS = 11;

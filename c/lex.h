// The lexer: turns the characters of the input buffer into tokens for the
// recursive-descent parsers, which keep one token of look-ahead in
// current_token. Keywords are found by comparing characters in place; inline
// assembly (asm) is consumed here and never returned as a token.
#pragma once

#include <array>
#include <cstdint>

#include "c/input.h"

struct Symbol;

// Token codes; single-character operators are their character code. Codes
// 1-16 double as type operators, and storage classes are keyword codes.
constexpr int KW_FLOAT = 1;
constexpr int KW_DOUBLE = 2;
constexpr int KW_CHAR = 3;
constexpr int KW_SHORT = 4;
constexpr int KW_INT = 5;
constexpr int KW_UNSIGNED = 6;
constexpr int KW_VOID = 8;
constexpr int KW_STRUCT = 9;
constexpr int KW_UNION = 10;
constexpr int KW_ENUM = 13;
constexpr int KW_LONG = 14;
constexpr int KW_CONST = 15;
constexpr int KW_VOLATILE = 16;
constexpr int TK_IDENT = 32;
constexpr int TK_FLOAT_CONST = 34;
constexpr int TK_INT_CONST = 35;
constexpr int TK_STRING_CONST = 36;
constexpr int TK_INC = 39;
constexpr int TK_DEC = 48;
constexpr int TK_ARROW = 49;
constexpr int TK_ANDAND = 50;
constexpr int TK_OROR = 51;
constexpr int TK_LE = 52;
constexpr int TK_EQ = 53;
constexpr int TK_NE = 54;
constexpr int TK_GE = 55;
constexpr int TK_SHR = 56;
constexpr int TK_SHL = 57;
constexpr int TK_ELLIPSIS = 64;
constexpr int KW_SIZEOF = 65;
constexpr int KW_ASM = 66;
constexpr int KW_AUTO = 67;
constexpr int KW_BREAK = 68;
constexpr int KW_CASE = 69;
constexpr int KW_CONTINUE = 70;
constexpr int KW_DEFAULT = 71;
constexpr int KW_DO = 72;
constexpr int KW_ELSE = 73;
constexpr int KW_EXTERN = 74;
constexpr int KW_FOR = 75;
constexpr int KW_GOTO = 76;
constexpr int KW_IF = 77;
constexpr int KW_REGISTER = 78;
constexpr int KW_RETURN = 79;
constexpr int KW_SIGNED = 80;
constexpr int KW_STATIC = 81;
constexpr int KW_SWITCH = 82;
constexpr int KW_TYPEDEF = 83;
constexpr int KW_WHILE = 84;
constexpr int TK_END = 127;

constexpr int TOKEN_CODES = 128;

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

extern int current_token;
// Identifier: its interned name. Number: its first character in the input
// buffer. Character or string constant: literal_buffer.
extern const char* token_text;
// Identifier: the visible symbol or null. Constant: &constant_token. The
// type keywords: the symbol of the type's name.
extern Symbol* token_symbol;
extern Coordinate current_coordinate;
extern Symbol constant_token;
// The opening quote, then the literal's characters and a zero byte.
extern unsigned char literal_buffer[1 + LITERAL_CAPACITY];
// Number of characters in literal_buffer after the quote (zero byte not
// counted); a string may hold zero bytes of its own.
extern int literal_length;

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

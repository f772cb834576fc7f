// Token codes of the lexer, shared with the records that store them: a
// symbol's storage class is the code of its keyword.
#pragma once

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
// Marks an interrupt handler: __interrupt or __interrupt(VECTOR).
constexpr int KW_INTERRUPT = 85;
// C99's function specifier, accepted and ignored (also as __inline and
// __inline__).
constexpr int KW_INLINE = 86;
constexpr int TK_END = 127;

constexpr int TOKEN_CODES = 128;

// Operator codes and the DAG node: the vocabulary shared by the trees of
// the front end, the DAG builder and the 68HC11 code generator.
//
// An operator code is generic operator x 16 + type suffix. The generic part
// is (code & 0xFFF0), the suffix (code & 0xF). ASGN_B is 0x33, FETCH_I 0x45.
#pragma once

#include <cstdint>

// Operator codes are built as sums of a generic part and a suffix, and small constexpr functions
// take them apart, classify them and rewrite comparisons. Tables indexed by code >> 4 give each
// generic operator its name, the suffixes the code generator accepts and its operand count, so a
// new operator needs an entry at the same position in each. Many of the combined constants are
// never accepted in a Node; code_generator_accepts draws that line. Node holds symbols only by
// pointer, so a forward declaration of Symbol is enough.
struct Symbol;

using Op = std::uint16_t;

// Type suffixes.
constexpr Op SUFFIX_NONE = 0;  // only the tree-only operators
// float and double keep separate suffixes although the compiler's help text gives both the IEEE
// single format, so converting between them still has codes of its own, CVF_D and CVD_F.
constexpr Op SUFFIX_F = 1;     // float
constexpr Op SUFFIX_D = 2;     // double, long double
// The code generator takes this suffix for literals, fetches, assignments and as a conversion
// target, but not for arithmetic. Adding to a char therefore goes FETCH_B (0x43), CVB_I (0x55),
// ADD_I (0x135), CVI_B (0x83), ASGN_B (0x33).
constexpr Op SUFFIX_B = 3;     // the three char types
// Accepted in the same places as SUFFIX_B: a short is widened with CVW_I or CVW_U before it is
// computed with.
constexpr Op SUFFIX_W = 4;     // short, unsigned short
// Without --long32 a long shares this suffix with int, so nothing in a code tells the two apart;
// with it a long carries SUFFIX_L.
constexpr Op SUFFIX_I = 5;     // int, long, enum
constexpr Op SUFFIX_U = 6;     // unsigned, unsigned long
// CALL_P, RETURN_P and the pointer comparisons exist as constants but are not accepted in a Node,
// so such values have to reach the code generator under another suffix.
constexpr Op SUFFIX_P = 7;     // pointers and functions
// Accepted for CALL, RETURN, JUMP and LABEL, the operators that can stand without a value.
constexpr Op SUFFIX_V = 8;     // void
// Accepted only for ARG, ASGN, FETCH and CALL: blocks are moved and passed as a whole, never
// computed with.
constexpr Op SUFFIX_BLK = 9;   // struct, union, array: a block of bytes
constexpr Op SUFFIX_L = 10;    // long under --long32: 4 bytes, signed
// The suffix has four bits, so 15 is the highest value a further one could take; a larger one
// would spill into the generic part.
constexpr Op SUFFIX_UL = 11;   // unsigned long under --long32: 4 bytes

// Generic operators, already multiplied by 16.
constexpr Op GEN_LIT = 0x10;
constexpr Op GEN_ARG = 0x20;
constexpr Op GEN_ASGN = 0x30;
constexpr Op GEN_FETCH = 0x40;
// In the CV operators the name gives the source type and the suffix the target: CVI_D (0x82) turns
// an int into a double and CVD_I (0x65) turns it back.
constexpr Op GEN_CVB = 0x50;
// CVD_F is the only accepted conversion that yields a float. An int therefore becomes a float in
// two steps, CVI_D and then CVD_F.
constexpr Op GEN_CVD = 0x60;
// Accepted only as CVF_D: a float on its way to an int passes through double, CVF_D and then
// CVD_I.
constexpr Op GEN_CVF = 0x70;
constexpr Op GEN_CVI = 0x80;
// Accepted only as CVP_U, and CVU_P is the only accepted way back. An int becomes a pointer
// through unsigned: CVI_U (0x86), then CVU_P (0xB7).
constexpr Op GEN_CVP = 0x90;
constexpr Op GEN_CVW = 0xA0;
constexpr Op GEN_CVU = 0xB0;
constexpr Op GEN_NEG = 0xC0;
constexpr Op GEN_CALL = 0xD0;
// 0xE0, between CALL and RETURN, is not assigned. The tables below hold a placeholder at index 14
// to keep the later entries in step.
constexpr Op GEN_RETURN = 0xF0;
// This and the next two are the address operators. They have no operands and are accepted only
// with the pointer suffix, which is what is_address_op relies on.
constexpr Op GEN_ADDR = 0x100;
constexpr Op GEN_PARAM_ADDR = 0x110;
constexpr Op GEN_LOCAL_ADDR = 0x120;
constexpr Op GEN_ADD = 0x130;
constexpr Op GEN_SUB = 0x140;
constexpr Op GEN_LSH = 0x150;
// Accepted for integer suffixes only, as C's % does not take floating operands; the two shifts are
// limited in the same way.
constexpr Op GEN_MOD = 0x160;
constexpr Op GEN_RSH = 0x170;
// The four bitwise operators are accepted with U, L and UL but not with I. An int operand goes
// through CVI_U, the operation is done as BAND_U (0x186), and CVU_I (0xB5) gives the int back.
constexpr Op GEN_BAND = 0x180;
constexpr Op GEN_BCOM = 0x190;
constexpr Op GEN_BOR = 0x1A0;
constexpr Op GEN_BXOR = 0x1B0;
constexpr Op GEN_DIV = 0x1C0;
constexpr Op GEN_MUL = 0x1D0;
// The six comparisons must stay next to each other, from EQ (0x1E0) to NE (0x230), because
// is_comparison tests the range and not the single codes.
constexpr Op GEN_EQ = 0x1E0;
constexpr Op GEN_GE = 0x1F0;
constexpr Op GEN_GT = 0x200;
constexpr Op GEN_LE = 0x210;
constexpr Op GEN_LT = 0x220;
constexpr Op GEN_NE = 0x230;
// JUMP and LABEL are accepted only with the void suffix. JUMP has one operand and LABEL none.
constexpr Op GEN_JUMP = 0x240;
constexpr Op GEN_LABEL = 0x250;
// The conversions do not form one range: the others lie from 0x50 to 0xB0, this one and the next
// at 0x260 and 0x270. A range test for conversions would have to cover both stretches.
constexpr Op GEN_CVL = 0x260;   // convert from signed long (4 bytes)
constexpr Op GEN_CVUL = 0x270;  // convert from unsigned long (4 bytes)

// Every generic operator with every suffix; which of them may reach the code
// generator is decided by code_generator_accepts().
constexpr Op LIT_F = GEN_LIT + SUFFIX_F, LIT_D = GEN_LIT + SUFFIX_D, LIT_B = GEN_LIT + SUFFIX_B,
             LIT_W = GEN_LIT + SUFFIX_W, LIT_I = GEN_LIT + SUFFIX_I, LIT_U = GEN_LIT + SUFFIX_U,
             LIT_P = GEN_LIT + SUFFIX_P, LIT_V = GEN_LIT + SUFFIX_V, LIT_BLK = GEN_LIT + SUFFIX_BLK;
constexpr Op ARG_F = GEN_ARG + SUFFIX_F, ARG_D = GEN_ARG + SUFFIX_D, ARG_B = GEN_ARG + SUFFIX_B,
             ARG_W = GEN_ARG + SUFFIX_W, ARG_I = GEN_ARG + SUFFIX_I, ARG_U = GEN_ARG + SUFFIX_U,
             ARG_P = GEN_ARG + SUFFIX_P, ARG_V = GEN_ARG + SUFFIX_V, ARG_BLK = GEN_ARG + SUFFIX_BLK;
constexpr Op ASGN_F = GEN_ASGN + SUFFIX_F, ASGN_D = GEN_ASGN + SUFFIX_D, ASGN_B = GEN_ASGN + SUFFIX_B,
             ASGN_W = GEN_ASGN + SUFFIX_W, ASGN_I = GEN_ASGN + SUFFIX_I, ASGN_U = GEN_ASGN + SUFFIX_U,
             ASGN_P = GEN_ASGN + SUFFIX_P, ASGN_V = GEN_ASGN + SUFFIX_V, ASGN_BLK = GEN_ASGN + SUFFIX_BLK;
constexpr Op FETCH_F = GEN_FETCH + SUFFIX_F, FETCH_D = GEN_FETCH + SUFFIX_D, FETCH_B = GEN_FETCH + SUFFIX_B,
             FETCH_W = GEN_FETCH + SUFFIX_W, FETCH_I = GEN_FETCH + SUFFIX_I, FETCH_U = GEN_FETCH + SUFFIX_U,
             FETCH_P = GEN_FETCH + SUFFIX_P, FETCH_V = GEN_FETCH + SUFFIX_V, FETCH_BLK = GEN_FETCH + SUFFIX_BLK;
constexpr Op CVB_F = GEN_CVB + SUFFIX_F, CVB_D = GEN_CVB + SUFFIX_D, CVB_B = GEN_CVB + SUFFIX_B,
             CVB_W = GEN_CVB + SUFFIX_W, CVB_I = GEN_CVB + SUFFIX_I, CVB_U = GEN_CVB + SUFFIX_U,
             CVB_P = GEN_CVB + SUFFIX_P, CVB_V = GEN_CVB + SUFFIX_V, CVB_BLK = GEN_CVB + SUFFIX_BLK;
constexpr Op CVD_F = GEN_CVD + SUFFIX_F, CVD_D = GEN_CVD + SUFFIX_D, CVD_B = GEN_CVD + SUFFIX_B,
             CVD_W = GEN_CVD + SUFFIX_W, CVD_I = GEN_CVD + SUFFIX_I, CVD_U = GEN_CVD + SUFFIX_U,
             CVD_P = GEN_CVD + SUFFIX_P, CVD_V = GEN_CVD + SUFFIX_V, CVD_BLK = GEN_CVD + SUFFIX_BLK;
constexpr Op CVF_F = GEN_CVF + SUFFIX_F, CVF_D = GEN_CVF + SUFFIX_D, CVF_B = GEN_CVF + SUFFIX_B,
             CVF_W = GEN_CVF + SUFFIX_W, CVF_I = GEN_CVF + SUFFIX_I, CVF_U = GEN_CVF + SUFFIX_U,
             CVF_P = GEN_CVF + SUFFIX_P, CVF_V = GEN_CVF + SUFFIX_V, CVF_BLK = GEN_CVF + SUFFIX_BLK;
constexpr Op CVI_F = GEN_CVI + SUFFIX_F, CVI_D = GEN_CVI + SUFFIX_D, CVI_B = GEN_CVI + SUFFIX_B,
             CVI_W = GEN_CVI + SUFFIX_W, CVI_I = GEN_CVI + SUFFIX_I, CVI_U = GEN_CVI + SUFFIX_U,
             CVI_P = GEN_CVI + SUFFIX_P, CVI_V = GEN_CVI + SUFFIX_V, CVI_BLK = GEN_CVI + SUFFIX_BLK;
constexpr Op CVP_F = GEN_CVP + SUFFIX_F, CVP_D = GEN_CVP + SUFFIX_D, CVP_B = GEN_CVP + SUFFIX_B,
             CVP_W = GEN_CVP + SUFFIX_W, CVP_I = GEN_CVP + SUFFIX_I, CVP_U = GEN_CVP + SUFFIX_U,
             CVP_P = GEN_CVP + SUFFIX_P, CVP_V = GEN_CVP + SUFFIX_V, CVP_BLK = GEN_CVP + SUFFIX_BLK;
constexpr Op CVW_F = GEN_CVW + SUFFIX_F, CVW_D = GEN_CVW + SUFFIX_D, CVW_B = GEN_CVW + SUFFIX_B,
             CVW_W = GEN_CVW + SUFFIX_W, CVW_I = GEN_CVW + SUFFIX_I, CVW_U = GEN_CVW + SUFFIX_U,
             CVW_P = GEN_CVW + SUFFIX_P, CVW_V = GEN_CVW + SUFFIX_V, CVW_BLK = GEN_CVW + SUFFIX_BLK;
constexpr Op CVU_F = GEN_CVU + SUFFIX_F, CVU_D = GEN_CVU + SUFFIX_D, CVU_B = GEN_CVU + SUFFIX_B,
             CVU_W = GEN_CVU + SUFFIX_W, CVU_I = GEN_CVU + SUFFIX_I, CVU_U = GEN_CVU + SUFFIX_U,
             CVU_P = GEN_CVU + SUFFIX_P, CVU_V = GEN_CVU + SUFFIX_V, CVU_BLK = GEN_CVU + SUFFIX_BLK;
constexpr Op NEG_F = GEN_NEG + SUFFIX_F, NEG_D = GEN_NEG + SUFFIX_D, NEG_B = GEN_NEG + SUFFIX_B,
             NEG_W = GEN_NEG + SUFFIX_W, NEG_I = GEN_NEG + SUFFIX_I, NEG_U = GEN_NEG + SUFFIX_U,
             NEG_P = GEN_NEG + SUFFIX_P, NEG_V = GEN_NEG + SUFFIX_V, NEG_BLK = GEN_NEG + SUFFIX_BLK;
constexpr Op CALL_F = GEN_CALL + SUFFIX_F, CALL_D = GEN_CALL + SUFFIX_D, CALL_B = GEN_CALL + SUFFIX_B,
             CALL_W = GEN_CALL + SUFFIX_W, CALL_I = GEN_CALL + SUFFIX_I, CALL_U = GEN_CALL + SUFFIX_U,
             CALL_P = GEN_CALL + SUFFIX_P, CALL_V = GEN_CALL + SUFFIX_V, CALL_BLK = GEN_CALL + SUFFIX_BLK;
constexpr Op RETURN_F = GEN_RETURN + SUFFIX_F, RETURN_D = GEN_RETURN + SUFFIX_D, RETURN_B = GEN_RETURN + SUFFIX_B,
             RETURN_W = GEN_RETURN + SUFFIX_W, RETURN_I = GEN_RETURN + SUFFIX_I, RETURN_U = GEN_RETURN + SUFFIX_U,
             RETURN_P = GEN_RETURN + SUFFIX_P, RETURN_V = GEN_RETURN + SUFFIX_V, RETURN_BLK = GEN_RETURN + SUFFIX_BLK;
// Only the P form of the three address operators is accepted: an address is a pointer whatever it
// points to. The type of the object shows in the FETCH or ASGN that uses the address.
constexpr Op ADDR_F = GEN_ADDR + SUFFIX_F, ADDR_D = GEN_ADDR + SUFFIX_D, ADDR_B = GEN_ADDR + SUFFIX_B,
             ADDR_W = GEN_ADDR + SUFFIX_W, ADDR_I = GEN_ADDR + SUFFIX_I, ADDR_U = GEN_ADDR + SUFFIX_U,
             ADDR_P = GEN_ADDR + SUFFIX_P, ADDR_V = GEN_ADDR + SUFFIX_V, ADDR_BLK = GEN_ADDR + SUFFIX_BLK;
constexpr Op PARAM_ADDR_F = GEN_PARAM_ADDR + SUFFIX_F, PARAM_ADDR_D = GEN_PARAM_ADDR + SUFFIX_D, PARAM_ADDR_B = GEN_PARAM_ADDR + SUFFIX_B,
             PARAM_ADDR_W = GEN_PARAM_ADDR + SUFFIX_W, PARAM_ADDR_I = GEN_PARAM_ADDR + SUFFIX_I, PARAM_ADDR_U = GEN_PARAM_ADDR + SUFFIX_U,
             PARAM_ADDR_P = GEN_PARAM_ADDR + SUFFIX_P, PARAM_ADDR_V = GEN_PARAM_ADDR + SUFFIX_V, PARAM_ADDR_BLK = GEN_PARAM_ADDR + SUFFIX_BLK;
constexpr Op LOCAL_ADDR_F = GEN_LOCAL_ADDR + SUFFIX_F, LOCAL_ADDR_D = GEN_LOCAL_ADDR + SUFFIX_D, LOCAL_ADDR_B = GEN_LOCAL_ADDR + SUFFIX_B,
             LOCAL_ADDR_W = GEN_LOCAL_ADDR + SUFFIX_W, LOCAL_ADDR_I = GEN_LOCAL_ADDR + SUFFIX_I, LOCAL_ADDR_U = GEN_LOCAL_ADDR + SUFFIX_U,
             LOCAL_ADDR_P = GEN_LOCAL_ADDR + SUFFIX_P, LOCAL_ADDR_V = GEN_LOCAL_ADDR + SUFFIX_V, LOCAL_ADDR_BLK = GEN_LOCAL_ADDR + SUFFIX_BLK;
constexpr Op ADD_F = GEN_ADD + SUFFIX_F, ADD_D = GEN_ADD + SUFFIX_D, ADD_B = GEN_ADD + SUFFIX_B,
             ADD_W = GEN_ADD + SUFFIX_W, ADD_I = GEN_ADD + SUFFIX_I, ADD_U = GEN_ADD + SUFFIX_U,
             ADD_P = GEN_ADD + SUFFIX_P, ADD_V = GEN_ADD + SUFFIX_V, ADD_BLK = GEN_ADD + SUFFIX_BLK;
constexpr Op SUB_F = GEN_SUB + SUFFIX_F, SUB_D = GEN_SUB + SUFFIX_D, SUB_B = GEN_SUB + SUFFIX_B,
             SUB_W = GEN_SUB + SUFFIX_W, SUB_I = GEN_SUB + SUFFIX_I, SUB_U = GEN_SUB + SUFFIX_U,
             SUB_P = GEN_SUB + SUFFIX_P, SUB_V = GEN_SUB + SUFFIX_V, SUB_BLK = GEN_SUB + SUFFIX_BLK;
constexpr Op LSH_F = GEN_LSH + SUFFIX_F, LSH_D = GEN_LSH + SUFFIX_D, LSH_B = GEN_LSH + SUFFIX_B,
             LSH_W = GEN_LSH + SUFFIX_W, LSH_I = GEN_LSH + SUFFIX_I, LSH_U = GEN_LSH + SUFFIX_U,
             LSH_P = GEN_LSH + SUFFIX_P, LSH_V = GEN_LSH + SUFFIX_V, LSH_BLK = GEN_LSH + SUFFIX_BLK;
constexpr Op MOD_F = GEN_MOD + SUFFIX_F, MOD_D = GEN_MOD + SUFFIX_D, MOD_B = GEN_MOD + SUFFIX_B,
             MOD_W = GEN_MOD + SUFFIX_W, MOD_I = GEN_MOD + SUFFIX_I, MOD_U = GEN_MOD + SUFFIX_U,
             MOD_P = GEN_MOD + SUFFIX_P, MOD_V = GEN_MOD + SUFFIX_V, MOD_BLK = GEN_MOD + SUFFIX_BLK;
constexpr Op RSH_F = GEN_RSH + SUFFIX_F, RSH_D = GEN_RSH + SUFFIX_D, RSH_B = GEN_RSH + SUFFIX_B,
             RSH_W = GEN_RSH + SUFFIX_W, RSH_I = GEN_RSH + SUFFIX_I, RSH_U = GEN_RSH + SUFFIX_U,
             RSH_P = GEN_RSH + SUFFIX_P, RSH_V = GEN_RSH + SUFFIX_V, RSH_BLK = GEN_RSH + SUFFIX_BLK;
constexpr Op BAND_F = GEN_BAND + SUFFIX_F, BAND_D = GEN_BAND + SUFFIX_D, BAND_B = GEN_BAND + SUFFIX_B,
             BAND_W = GEN_BAND + SUFFIX_W, BAND_I = GEN_BAND + SUFFIX_I, BAND_U = GEN_BAND + SUFFIX_U,
             BAND_P = GEN_BAND + SUFFIX_P, BAND_V = GEN_BAND + SUFFIX_V, BAND_BLK = GEN_BAND + SUFFIX_BLK;
constexpr Op BCOM_F = GEN_BCOM + SUFFIX_F, BCOM_D = GEN_BCOM + SUFFIX_D, BCOM_B = GEN_BCOM + SUFFIX_B,
             BCOM_W = GEN_BCOM + SUFFIX_W, BCOM_I = GEN_BCOM + SUFFIX_I, BCOM_U = GEN_BCOM + SUFFIX_U,
             BCOM_P = GEN_BCOM + SUFFIX_P, BCOM_V = GEN_BCOM + SUFFIX_V, BCOM_BLK = GEN_BCOM + SUFFIX_BLK;
constexpr Op BOR_F = GEN_BOR + SUFFIX_F, BOR_D = GEN_BOR + SUFFIX_D, BOR_B = GEN_BOR + SUFFIX_B,
             BOR_W = GEN_BOR + SUFFIX_W, BOR_I = GEN_BOR + SUFFIX_I, BOR_U = GEN_BOR + SUFFIX_U,
             BOR_P = GEN_BOR + SUFFIX_P, BOR_V = GEN_BOR + SUFFIX_V, BOR_BLK = GEN_BOR + SUFFIX_BLK;
constexpr Op BXOR_F = GEN_BXOR + SUFFIX_F, BXOR_D = GEN_BXOR + SUFFIX_D, BXOR_B = GEN_BXOR + SUFFIX_B,
             BXOR_W = GEN_BXOR + SUFFIX_W, BXOR_I = GEN_BXOR + SUFFIX_I, BXOR_U = GEN_BXOR + SUFFIX_U,
             BXOR_P = GEN_BXOR + SUFFIX_P, BXOR_V = GEN_BXOR + SUFFIX_V, BXOR_BLK = GEN_BXOR + SUFFIX_BLK;
constexpr Op DIV_F = GEN_DIV + SUFFIX_F, DIV_D = GEN_DIV + SUFFIX_D, DIV_B = GEN_DIV + SUFFIX_B,
             DIV_W = GEN_DIV + SUFFIX_W, DIV_I = GEN_DIV + SUFFIX_I, DIV_U = GEN_DIV + SUFFIX_U,
             DIV_P = GEN_DIV + SUFFIX_P, DIV_V = GEN_DIV + SUFFIX_V, DIV_BLK = GEN_DIV + SUFFIX_BLK;
constexpr Op MUL_F = GEN_MUL + SUFFIX_F, MUL_D = GEN_MUL + SUFFIX_D, MUL_B = GEN_MUL + SUFFIX_B,
             MUL_W = GEN_MUL + SUFFIX_W, MUL_I = GEN_MUL + SUFFIX_I, MUL_U = GEN_MUL + SUFFIX_U,
             MUL_P = GEN_MUL + SUFFIX_P, MUL_V = GEN_MUL + SUFFIX_V, MUL_BLK = GEN_MUL + SUFFIX_BLK;
// Signed and unsigned comparisons need different codes because the same bits order differently: as
// 16-bit values 0xFFFF is below 1 for LT_I but above it for LT_U.
constexpr Op EQ_F = GEN_EQ + SUFFIX_F, EQ_D = GEN_EQ + SUFFIX_D, EQ_B = GEN_EQ + SUFFIX_B,
             EQ_W = GEN_EQ + SUFFIX_W, EQ_I = GEN_EQ + SUFFIX_I, EQ_U = GEN_EQ + SUFFIX_U,
             EQ_P = GEN_EQ + SUFFIX_P, EQ_V = GEN_EQ + SUFFIX_V, EQ_BLK = GEN_EQ + SUFFIX_BLK;
constexpr Op GE_F = GEN_GE + SUFFIX_F, GE_D = GEN_GE + SUFFIX_D, GE_B = GEN_GE + SUFFIX_B,
             GE_W = GEN_GE + SUFFIX_W, GE_I = GEN_GE + SUFFIX_I, GE_U = GEN_GE + SUFFIX_U,
             GE_P = GEN_GE + SUFFIX_P, GE_V = GEN_GE + SUFFIX_V, GE_BLK = GEN_GE + SUFFIX_BLK;
constexpr Op GT_F = GEN_GT + SUFFIX_F, GT_D = GEN_GT + SUFFIX_D, GT_B = GEN_GT + SUFFIX_B,
             GT_W = GEN_GT + SUFFIX_W, GT_I = GEN_GT + SUFFIX_I, GT_U = GEN_GT + SUFFIX_U,
             GT_P = GEN_GT + SUFFIX_P, GT_V = GEN_GT + SUFFIX_V, GT_BLK = GEN_GT + SUFFIX_BLK;
constexpr Op LE_F = GEN_LE + SUFFIX_F, LE_D = GEN_LE + SUFFIX_D, LE_B = GEN_LE + SUFFIX_B,
             LE_W = GEN_LE + SUFFIX_W, LE_I = GEN_LE + SUFFIX_I, LE_U = GEN_LE + SUFFIX_U,
             LE_P = GEN_LE + SUFFIX_P, LE_V = GEN_LE + SUFFIX_V, LE_BLK = GEN_LE + SUFFIX_BLK;
constexpr Op LT_F = GEN_LT + SUFFIX_F, LT_D = GEN_LT + SUFFIX_D, LT_B = GEN_LT + SUFFIX_B,
             LT_W = GEN_LT + SUFFIX_W, LT_I = GEN_LT + SUFFIX_I, LT_U = GEN_LT + SUFFIX_U,
             LT_P = GEN_LT + SUFFIX_P, LT_V = GEN_LT + SUFFIX_V, LT_BLK = GEN_LT + SUFFIX_BLK;
constexpr Op NE_F = GEN_NE + SUFFIX_F, NE_D = GEN_NE + SUFFIX_D, NE_B = GEN_NE + SUFFIX_B,
             NE_W = GEN_NE + SUFFIX_W, NE_I = GEN_NE + SUFFIX_I, NE_U = GEN_NE + SUFFIX_U,
             NE_P = GEN_NE + SUFFIX_P, NE_V = GEN_NE + SUFFIX_V, NE_BLK = GEN_NE + SUFFIX_BLK;
constexpr Op JUMP_F = GEN_JUMP + SUFFIX_F, JUMP_D = GEN_JUMP + SUFFIX_D, JUMP_B = GEN_JUMP + SUFFIX_B,
             JUMP_W = GEN_JUMP + SUFFIX_W, JUMP_I = GEN_JUMP + SUFFIX_I, JUMP_U = GEN_JUMP + SUFFIX_U,
             JUMP_P = GEN_JUMP + SUFFIX_P, JUMP_V = GEN_JUMP + SUFFIX_V, JUMP_BLK = GEN_JUMP + SUFFIX_BLK;
constexpr Op LABEL_F = GEN_LABEL + SUFFIX_F, LABEL_D = GEN_LABEL + SUFFIX_D, LABEL_B = GEN_LABEL + SUFFIX_B,
             LABEL_W = GEN_LABEL + SUFFIX_W, LABEL_I = GEN_LABEL + SUFFIX_I, LABEL_U = GEN_LABEL + SUFFIX_U,
             LABEL_P = GEN_LABEL + SUFFIX_P, LABEL_V = GEN_LABEL + SUFFIX_V, LABEL_BLK = GEN_LABEL + SUFFIX_BLK;

// The 4-byte integer suffixes of --long32 with every generic operator, and
// the conversions from them.
constexpr Op LIT_L = GEN_LIT + SUFFIX_L, LIT_UL = GEN_LIT + SUFFIX_UL;
// The suffix lands in the low digit as for the others: ARG_L is 0x2A and ARG_UL 0x2B.
constexpr Op ARG_L = GEN_ARG + SUFFIX_L, ARG_UL = GEN_ARG + SUFFIX_UL;
constexpr Op ASGN_L = GEN_ASGN + SUFFIX_L, ASGN_UL = GEN_ASGN + SUFFIX_UL;
constexpr Op FETCH_L = GEN_FETCH + SUFFIX_L, FETCH_UL = GEN_FETCH + SUFFIX_UL;
constexpr Op CVB_L = GEN_CVB + SUFFIX_L, CVB_UL = GEN_CVB + SUFFIX_UL;
constexpr Op CVD_L = GEN_CVD + SUFFIX_L, CVD_UL = GEN_CVD + SUFFIX_UL;
constexpr Op CVF_L = GEN_CVF + SUFFIX_L, CVF_UL = GEN_CVF + SUFFIX_UL;
constexpr Op CVI_L = GEN_CVI + SUFFIX_L, CVI_UL = GEN_CVI + SUFFIX_UL;
constexpr Op CVP_L = GEN_CVP + SUFFIX_L, CVP_UL = GEN_CVP + SUFFIX_UL;
constexpr Op CVW_L = GEN_CVW + SUFFIX_L, CVW_UL = GEN_CVW + SUFFIX_UL;
constexpr Op CVU_L = GEN_CVU + SUFFIX_L, CVU_UL = GEN_CVU + SUFFIX_UL;
constexpr Op NEG_L = GEN_NEG + SUFFIX_L, NEG_UL = GEN_NEG + SUFFIX_UL;
constexpr Op CALL_L = GEN_CALL + SUFFIX_L, CALL_UL = GEN_CALL + SUFFIX_UL;
constexpr Op RETURN_L = GEN_RETURN + SUFFIX_L, RETURN_UL = GEN_RETURN + SUFFIX_UL;
constexpr Op ADDR_L = GEN_ADDR + SUFFIX_L, ADDR_UL = GEN_ADDR + SUFFIX_UL;
constexpr Op PARAM_ADDR_L = GEN_PARAM_ADDR + SUFFIX_L, PARAM_ADDR_UL = GEN_PARAM_ADDR + SUFFIX_UL;
constexpr Op LOCAL_ADDR_L = GEN_LOCAL_ADDR + SUFFIX_L, LOCAL_ADDR_UL = GEN_LOCAL_ADDR + SUFFIX_UL;
constexpr Op ADD_L = GEN_ADD + SUFFIX_L, ADD_UL = GEN_ADD + SUFFIX_UL;
constexpr Op SUB_L = GEN_SUB + SUFFIX_L, SUB_UL = GEN_SUB + SUFFIX_UL;
constexpr Op LSH_L = GEN_LSH + SUFFIX_L, LSH_UL = GEN_LSH + SUFFIX_UL;
constexpr Op MOD_L = GEN_MOD + SUFFIX_L, MOD_UL = GEN_MOD + SUFFIX_UL;
constexpr Op RSH_L = GEN_RSH + SUFFIX_L, RSH_UL = GEN_RSH + SUFFIX_UL;
constexpr Op BAND_L = GEN_BAND + SUFFIX_L, BAND_UL = GEN_BAND + SUFFIX_UL;
constexpr Op BCOM_L = GEN_BCOM + SUFFIX_L, BCOM_UL = GEN_BCOM + SUFFIX_UL;
constexpr Op BOR_L = GEN_BOR + SUFFIX_L, BOR_UL = GEN_BOR + SUFFIX_UL;
constexpr Op BXOR_L = GEN_BXOR + SUFFIX_L, BXOR_UL = GEN_BXOR + SUFFIX_UL;
constexpr Op DIV_L = GEN_DIV + SUFFIX_L, DIV_UL = GEN_DIV + SUFFIX_UL;
constexpr Op MUL_L = GEN_MUL + SUFFIX_L, MUL_UL = GEN_MUL + SUFFIX_UL;
constexpr Op EQ_L = GEN_EQ + SUFFIX_L, EQ_UL = GEN_EQ + SUFFIX_UL;
constexpr Op GE_L = GEN_GE + SUFFIX_L, GE_UL = GEN_GE + SUFFIX_UL;
constexpr Op GT_L = GEN_GT + SUFFIX_L, GT_UL = GEN_GT + SUFFIX_UL;
constexpr Op LE_L = GEN_LE + SUFFIX_L, LE_UL = GEN_LE + SUFFIX_UL;
constexpr Op LT_L = GEN_LT + SUFFIX_L, LT_UL = GEN_LT + SUFFIX_UL;
constexpr Op NE_L = GEN_NE + SUFFIX_L, NE_UL = GEN_NE + SUFFIX_UL;
constexpr Op JUMP_L = GEN_JUMP + SUFFIX_L, JUMP_UL = GEN_JUMP + SUFFIX_UL;
constexpr Op LABEL_L = GEN_LABEL + SUFFIX_L, LABEL_UL = GEN_LABEL + SUFFIX_UL;
// Unlike the other operators these two have no V or BLK constants. CVL_L is defined but not
// accepted, as it would change nothing, while CVL_UL is accepted.
constexpr Op CVL_F = GEN_CVL + SUFFIX_F, CVL_D = GEN_CVL + SUFFIX_D, CVL_B = GEN_CVL + SUFFIX_B,
             CVL_W = GEN_CVL + SUFFIX_W, CVL_I = GEN_CVL + SUFFIX_I, CVL_U = GEN_CVL + SUFFIX_U,
             CVL_P = GEN_CVL + SUFFIX_P, CVL_L = GEN_CVL + SUFFIX_L, CVL_UL = GEN_CVL + SUFFIX_UL;
// Accepted targets are I, U, L and D. A char is reached in two steps, for instance CVUL_U (0x276)
// and then CVU_B (0xB3).
constexpr Op CVUL_F = GEN_CVUL + SUFFIX_F, CVUL_D = GEN_CVUL + SUFFIX_D, CVUL_B = GEN_CVUL + SUFFIX_B,
             CVUL_W = GEN_CVUL + SUFFIX_W, CVUL_I = GEN_CVUL + SUFFIX_I, CVUL_U = GEN_CVUL + SUFFIX_U,
             CVUL_P = GEN_CVUL + SUFFIX_P, CVUL_L = GEN_CVUL + SUFFIX_L, CVUL_UL = GEN_CVUL + SUFFIX_UL;

// Tree-only operators: removed by the DAG builder, so they never reach a
// Node. They lie above every DAG code: code >= LAND tells them apart.
constexpr Op LAND = 0x2510;      // kid 1 evaluated only if kid 0 is true
constexpr Op LNOT = 0x2520;
constexpr Op LOR = 0x2530;       // kid 1 evaluated only if kid 0 is false
// The SEQ under a COND only pairs the two arms. It must not be evaluated like an ordinary SEQ,
// since C evaluates just the arm the condition selects.
constexpr Op COND = 0x2540;      // kid 0 condition, kid 1 a SEQ of the two arms
constexpr Op SEQ = 0x2550;       // kid 0 for its effects, then the value of kid 1
constexpr Op BITFIELD = 0x2560;  // kid 0 addresses the word; the symbol is the Field

// For FETCH_I, 0x45, this gives 0x40, which equals GEN_FETCH. The result is still multiplied by
// 16; the tables need code >> 4 instead.
constexpr Op generic(Op code) { return code & 0xFFF0; }
constexpr Op suffix(Op code) { return code & 0xF; }
// The highest DAG code is CVUL_UL, 0x27B, far below LAND at 0x2510. A new tree-only operator must
// be placed at or above LAND for this test to find it.
constexpr bool is_tree_only(Op code) { return code >= LAND; }
constexpr bool is_address_op(Op code) {
    // Whole codes are compared, so an address operator with another suffix, such as ADDR_I, gives
    // false.
    return code == ADDR_P || code == PARAM_ADDR_P || code == LOCAL_ADDR_P;
}
constexpr bool is_comparison(Op code) {
    // The suffix is masked off first; otherwise a code such as NE_I, 0x235, would lie above GEN_NE
    // and be missed.
    return generic(code) >= GEN_EQ && generic(code) <= GEN_NE;
}

// The comparison that jumps on the false outcome: EQ<->NE, GE<->LT, GT<->LE.
constexpr Op negate_comparison(Op code) {
    // The suffix is carried over, so the operand type stays: GE_I (0x1F5) becomes LT_I (0x225).
    // Applying the function twice gives the first code back, and a code that is no comparison is
    // returned unchanged.
    switch (generic(code)) {
    case GEN_EQ: return GEN_NE + suffix(code);
    case GEN_NE: return GEN_EQ + suffix(code);
    case GEN_GE: return GEN_LT + suffix(code);
    case GEN_LT: return GEN_GE + suffix(code);
    case GEN_GT: return GEN_LE + suffix(code);
    case GEN_LE: return GEN_GT + suffix(code);
    default: return code;
    }
}

// The same test with the operands exchanged: GE<->LE, GT<->LT; EQ, NE stay.
constexpr Op swap_comparison(Op code) {
    // This is not negation: GT_I becomes LT_I here, because a > b means b < a, but LE_I in
    // negate_comparison. Whoever calls it has to exchange the two operands as well, or the test
    // changes its meaning.
    switch (generic(code)) {
    case GEN_GE: return GEN_LE + suffix(code);
    case GEN_LE: return GEN_GE + suffix(code);
    case GEN_GT: return GEN_LT + suffix(code);
    case GEN_LT: return GEN_GT + suffix(code);
    default: return code;
    }
}

// Names of the generic operators, indexed by code >> 4 (0 and 14 unused).
constexpr const char* GENERIC_NAMES[] = {
    nullptr, "LIT", "ARG", "ASGN", "FETCH", "CVB", "CVD", "CVF", "CVI",
    "CVP", "CVW", "CVU", "NEG", "CALL", nullptr, "RETURN", "ADDR",
    "PARAM_ADDR", "LOCAL_ADDR", "ADD", "SUB", "LSH", "MOD", "RSH", "BAND",
    "BCOM", "BOR", "BXOR", "DIV", "MUL", "EQ", "GE", "GT",
    "LE", "LT", "NE", "JUMP", "LABEL", "CVL", "CVUL"};
// Indexed by the suffix value itself, so the order must follow the SUFFIX constants. Code 0x45 is
// spelled from GENERIC_NAMES[4] and SUFFIX_NAMES[5], "FETCH" and "I". The values 12 to 15 have no
// entry.
constexpr const char* SUFFIX_NAMES[] = {"", "F", "D", "B", "W", "I", "U", "P", "V", "BLK", "L", "UL"};

// The suffixes each generic operator may carry in a Node handed to the code
// generator, one bit per suffix value; indexed like GENERIC_NAMES.
constexpr unsigned bits_of(const char* suffixes) {
    // Each letter sets the bit whose number is the suffix value: "IU" sets bits 5 and 6 and gives
    // 0x60. The order of the letters does not matter, and repeating one changes nothing.
    unsigned bits = 0;
    for (; *suffixes; ++suffixes) {
        switch (*suffixes) {
        case 'F': bits |= 1u << SUFFIX_F; break;
        case 'D': bits |= 1u << SUFFIX_D; break;
        case 'B': bits |= 1u << SUFFIX_B; break;
        case 'W': bits |= 1u << SUFFIX_W; break;
        case 'I': bits |= 1u << SUFFIX_I; break;
        case 'U': bits |= 1u << SUFFIX_U; break;
        case 'P': bits |= 1u << SUFFIX_P; break;
        case 'V': bits |= 1u << SUFFIX_V; break;
        case 'K': bits |= 1u << SUFFIX_BLK; break;  // K: the block suffix
        case 'L': bits |= 1u << SUFFIX_L; break;
        case 'M': bits |= 1u << SUFFIX_UL; break;   // M: unsigned long
        // A letter without a case adds no bit and raises no error, so a mistyped letter in the
        // table below shows only as a code that is refused.
        default: break;
        }
    }
    return bits;
}
// The position in the list is the operator: entry 5, "IU", belongs to CVB and allows CVB_I and
// CVB_U. Entries 0 and 14 are 0 and so refuse every suffix. Adding a suffix here widens what the
// code generator must be able to handle.
constexpr unsigned ACCEPTED_SUFFIXES[] = {
    0,             bits_of("BWIUPLM"), bits_of("FDIPKLM"), bits_of("FDBWIPKLM"),
    bits_of("FDBWIPKLM"), bits_of("IU"), bits_of("FIULM"), bits_of("D"),
    bits_of("DBWULM"), bits_of("U"), bits_of("IU"), bits_of("BWIPDLM"),
    bits_of("FDILM"), bits_of("FDIVKLM"), 0, bits_of("FDIVLM"),
    bits_of("P"), bits_of("P"), bits_of("P"), bits_of("FDIUPLM"),
    bits_of("FDIUPLM"), bits_of("IULM"), bits_of("IULM"), bits_of("IULM"),
    bits_of("ULM"), bits_of("ULM"), bits_of("ULM"), bits_of("ULM"),
    bits_of("FDIULM"), bits_of("FDIULM"), bits_of("FDIULM"), bits_of("FDIULM"),
    bits_of("FDIULM"), bits_of("FDIULM"), bits_of("FDIULM"), bits_of("FDIULM"),
    bits_of("V"), bits_of("V"), bits_of("IUMD"), bits_of("IULD")};

// True for the codes that may appear in a Node reaching the code generator.
constexpr bool code_generator_accepts(Op code) {
    unsigned gen = code >> 4;
    // CVUL, at index 39, is the last entry. The tree-only operators lie far beyond the table, LAND
    // at index 593, and are refused here before the table is read.
    if (gen >= sizeof ACCEPTED_SUFFIXES / sizeof ACCEPTED_SUFFIXES[0]) return false;
    // For ADD_B, 0x133, entry 19 is looked up and its bit 3 is clear, so the result is false; for
    // ADD_I, 0x135, bit 5 is set.
    return (ACCEPTED_SUFFIXES[gen] >> suffix(code)) & 1u;
}

// Operand counts of the generic operators (RETURN_V has none).
constexpr int GENERIC_KIDS[] = {
    0, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 2,
    2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 1, 1};

// One DAG node handed to the code generator; allocated in the function
// arena and alive until the function's code is written.
struct Node {
    // The full code with its suffix. Shifted right by 4 it indexes the tables above.
    Op op;
    std::int16_t count;       // parents using this node; 0 for an unused root
    Symbol* syms[2];          // operator-specific, see the operator table
    // GENERIC_KIDS tells how many of the two are operands: both for ASGN, one for FETCH, none for
    // ADDR. A kid may be shared by several parents, so a walk over the kids can meet the same node
    // more than once.
    Node* kids[2];
    // Because the list is circular, a walk over the roots ends on coming back to its starting
    // node, not on a null pointer.
    Node* link;               // next root of the same forest (circular)
    std::uint16_t state;      // code generator: 0 new, 27 frame temporary, 28 CSE slot
    // To be read only together with state, which decides which of the two meanings the number has.
    std::uint16_t index;      // slot number or frame offset, per state
    // Separate from link, so a node can be in a sharing chain and in the list of roots at the same
    // time.
    Node* hash_next;          // sharing table chain of the DAG builder
};

// The names for the values of Node::state; code that tests the field should use them, as the
// numbers have no order to rely on.
constexpr std::uint16_t NODE_STATE_NEW = 0;
constexpr std::uint16_t NODE_STATE_TEMPORARY = 27;
constexpr std::uint16_t NODE_STATE_CSE = 28;

// The passes of the improving level (-O2, -Os). They start from the code
// the default level writes and keep its meaning: each one changes only
// what the default translation leaves redundant.
//
// Before a block is translated its X list loses jumps over jumps; once
// every block is translated (and its own peephole has run), the 68HC11
// instructions of the whole function lose loads of values D already holds
// and compares with 0 whose flags the instruction before them has set,
// zero or sign extensions that a clra undoes, and stores to locals that
// nothing reads.
#include <unordered_map>
#include <vector>

#include "c/tree.h"
#include "hc11/gen.h"
#include "hc11/xcode.h"

namespace {

// ---- jumps over jumps ----

struct BranchPair {
    std::uint16_t op;
    std::uint16_t opposite;
};
constexpr BranchPair OPPOSITE_BRANCHES[] = {
    {OP_EQ, OP_NE},     {OP_NE, OP_EQ},     {OP_GE_I, OP_LT_I}, {OP_LT_I, OP_GE_I}, {OP_GT_I, OP_LE_I},
    {OP_LE_I, OP_GT_I}, {OP_GE_U, OP_LT_U}, {OP_LT_U, OP_GE_U}, {OP_GT_U, OP_LE_U}, {OP_LE_U, OP_GT_U},
    // A floating branch and its failure's test B against the same value.
    {OP_EQ_D, OP_NE_D}, {OP_NE_D, OP_EQ_D}, {OP_LT_D, OP_NLT_D}, {OP_NLT_D, OP_LT_D}, {OP_LE_D, OP_NLE_D},
    {OP_NLE_D, OP_LE_D}, {OP_GT_D, OP_NGT_D}, {OP_NGT_D, OP_GT_D}, {OP_GE_D, OP_NGE_D}, {OP_NGE_D, OP_GE_D},
};

int opposite_branch(int op) {
    for (const BranchPair& pair : OPPOSITE_BRANCHES)
        if (pair.op == op) return pair.opposite;
    return 0;
}

// A block that translates into nothing but, perhaps, a jump to the block
// after it (which its own tidying removes).
bool translates_to_nothing(const XBlock* b) {
    for (const XInstruction* x = b->first; x != nullptr; x = x->next) {
        bool falls_on = x->next == nullptr && x->op == OP_BRANCH && x->block == b->next;
        if (x->op != OP_VOID && !falls_on) return false;
    }
    return true;
}

// Whether the code at the end of `from` runs on into `target`.
bool runs_into(const XBlock* from, const XBlock* target) {
    const XBlock* b = from->next;
    while (b != nullptr && b != target && translates_to_nothing(b)) b = b->next;
    return b == target;
}

}  // namespace

// The X stack is empty at a branch, so the OP_VOIDs between the two
// branches (the ends of their statements) go with the jump.
void invert_branch_over_jump(XBlock* block) {
    XInstruction* conditional = nullptr;
    XInstruction* jump = block->first;
    for (; jump != nullptr && jump->next != nullptr; jump = jump->next)
        if (jump->op != OP_VOID) conditional = jump;
    if (conditional == nullptr || jump == nullptr || jump->op != OP_BRANCH) return;
    int opposite = opposite_branch(conditional->op);
    if (opposite == 0 || !runs_into(block, conditional->block)) return;
    conditional->op = static_cast<std::uint16_t>(opposite);
    conditional->block = jump->block;
    conditional->next = nullptr;
}

namespace {

// ---- the function's 68HC11 code ----

struct Step {
    MachineInstruction* m;
    XInstruction* x;
};

struct BlockCode {
    XBlock* block;
    std::vector<Step> steps;  // live instructions, in order
};

struct FunctionCode {
    std::vector<BlockCode> blocks;
    std::unordered_map<const XBlock*, std::size_t> index;
    bool has_unknown_entries;  // jumps through tables or inline assembly
    // The address of a frame object is used otherwise than to load or
    // store it at once: a store through a pointer may change the frame.
    bool frame_address_escapes;
};

// An n,x operand reaches this far; a frame beyond it has objects that
// only a pointer reaches.
constexpr int FRAME_OPERAND_REACH = 255;

bool loads_or_stores_at_once(const XInstruction* x) {
    if (x == nullptr) return false;
    switch (x->op) {
    case OP_FETCH:
    case OP_FETCH_B:
    case OP_FETCH_W:
    case OP_ASGN:
    case OP_ASGN_B:
    case OP_ASGN_W:
    // Both words of a 4-byte frame object are n,x operands.
    case OP_FETCH_D:
    case OP_ASGN_D:
    case OP_WIDE_MEMORY: return true;
    default: return false;
    }
}

bool frame_address_escapes(const XInstruction* x) {
    return (x->op == OP_FP_ADDR || x->op == OP_FP_OFF) && !loads_or_stores_at_once(x->next);
}

FunctionCode collect_code() {
    FunctionCode code{};
    code.frame_address_escapes = generator.frame_max + generator.param_bytes + 4 > FRAME_OPERAND_REACH;
    for (XBlock* b = xfunction.first_block; b != nullptr; b = b->next) {
        code.index.emplace(b, code.blocks.size());
        BlockCode block{b, {}};
        for (XInstruction* x = b->first; x != nullptr; x = x->next) {
            if (x->op == OP_JUMP || x->op == OP_ASM) code.has_unknown_entries = true;
            if (frame_address_escapes(x)) code.frame_address_escapes = true;
            for (MachineInstruction* m = x->code; m != nullptr; m = m->next)
                if (!m->removed) block.steps.push_back({m, x});
        }
        code.blocks.push_back(std::move(block));
    }
    return code;
}

bool ends_path(int op) { return op == M_JMP || op == M_BRA || op == M_RTS || op == M_RTI; }

// ---- what D and Y hold ----

// The places D and Y are known to equal: frame words (n,x) and, for D,
// constants. Other memory is left out: a global may be volatile, which
// the code no longer shows.
using Places = std::vector<Operand>;
struct Holdings {
    bool everything;  // not reached yet: the meet's neutral element
    Places d;
    Places y;
};

bool is_frame_word(const Operand& o) { return o.mode == MODE_X && o.memory == 1; }
bool is_constant_operand(const Operand& o) { return o.mode == MODE_CONSTANT && o.memory == 0; }
bool is_immediate(const Operand& o) { return o.memory == 0 && (o.mode == MODE_CONSTANT || o.mode == MODE_NAME); }

bool among(const Places& places, const Operand& o) {
    for (const Operand& p : places)
        if (same_operand(p, o)) return true;
    return false;
}

// Whether the meet changed `into`: it only ever loses places.
bool meet(Holdings& into, const Holdings& from) {
    if (from.everything) return false;
    if (into.everything) {
        into = from;
        return true;
    }
    std::size_t before = into.d.size() + into.y.size();
    std::erase_if(into.d, [&](const Operand& p) { return !among(from.d, p); });
    std::erase_if(into.y, [&](const Operand& p) { return !among(from.y, p); });
    return into.d.size() + into.y.size() != before;
}

// A store to frame bytes [first, first + bytes), or through a pointer
// (`anywhere`): the frame words it may have changed are no longer held.
void forget_memory(Holdings& h, int first, int bytes, bool anywhere) {
    auto changed = [&](const Operand& p) {
        return is_frame_word(p) && (anywhere || (p.number < first + bytes && first < p.number + 2));
    };
    std::erase_if(h.d, changed);
    std::erase_if(h.y, changed);
}

// What the reload pass may assume of the function.
// Whether D may be live where a block starts. Before the reloads go it is
// not (the translation loads at a label whatever it needs, for the X
// stack is empty there), unless code the X list does not show enters.
enum class BlockStarts : std::uint8_t { D_MAY_BE_LIVE, D_DEAD };

struct Tracking {
    bool frame_words;     // no volatile object in the frame
    bool frame_aliased;   // a store through a pointer may reach the frame
    BlockStarts block_starts = BlockStarts::D_MAY_BE_LIVE;
};

// The instructions that leave D as it is.
constexpr std::uint16_t KEEP_D[] = {
    M_PUSH_D, M_PSHA, M_PSHB, M_PSHX, M_CPD, M_STAB, M_STD, M_TSX, M_TSY, M_INX, M_DEX,
    M_ABX,    M_ABY,  M_LDX,  M_LDY,  M_PULX, M_PULY, M_TXS, M_LINE_LABEL, M_CMPB, M_INC, M_DEC,
};

bool keeps_d(int op) {
    if (is_conditional_branch(op)) return true;
    for (std::uint16_t k : KEEP_D)
        if (k == op) return true;
    return false;
}

bool keeps_y(int op) { return is_conditional_branch(op) || !machine_op_info(op).y_set; }

// The instructions whose memory operand they only read. Any other one with
// a memory operand, besides std and stab, counts as a store of a word
// there.
constexpr std::uint16_t READ_ONLY[] = {
    M_ADDD, M_ANDA, M_ANDB, M_CPD, M_EORA, M_EORB, M_JMP, M_JSR, M_LDAB,
    M_LDD,  M_LDX,  M_LDY,  M_ORAA, M_ORAB, M_SUBD, M_LINE_LABEL, M_INLINE,
};

bool only_reads_memory(int op) {
    if (is_conditional_branch(op) || op == M_BRA) return true;
    for (std::uint16_t r : READ_ONLY)
        if (r == op) return true;
    return false;
}

// A store of `bytes` at the operand o: what D and Y held of the memory it
// may have changed is gone.
void forget_stored(Holdings& h, const Operand& o, int bytes, const Tracking& tracking) {
    if (o.mode == MODE_X && o.memory == 1)
        forget_memory(h, o.number, bytes, false);
    else if (tracking.frame_aliased)
        forget_memory(h, 0, 0, true);
}

// What D and Y hold after m.
void step_holdings(Holdings& h, MachineInstruction* m, const Tracking& tracking) {
    const Operand& o = m->operand;
    bool trackable = tracking.frame_words && is_frame_word(o);
    switch (m->op) {
    case M_LDD:
        h.d.clear();
        if (is_immediate(o) || trackable) h.d.push_back(o);
        return;
    case M_LDY:
        h.y.clear();
        if (trackable) h.y.push_back(o);
        return;
    case M_XGDY:
        std::swap(h.d, h.y);
        std::erase_if(h.y, is_immediate);
        return;
    case M_STD:
    case M_STAB:
        forget_stored(h, o, m->op == M_STD ? 2 : 1, tracking);
        if (m->op == M_STD && trackable) h.d.push_back(o);
        return;
    case M_JSR:
    case M_INLINE:
        h.d.clear();
        h.y.clear();
        return;
    default:
        if (m->has_operand && o.memory == 1 && !only_reads_memory(m->op)) forget_stored(h, o, 2, tracking);
        if (!keeps_d(m->op)) h.d.clear();
        if (!keeps_y(m->op)) h.y.clear();
        return;
    }
}

// Where a value of the function's blocks comes from: along every path into
// each block. Where a branch target can be entered from places the code
// does not show, nothing is known at any block start.
std::vector<Holdings> holdings_at_entries(const FunctionCode& code, const Tracking& tracking) {
    std::size_t n = code.blocks.size();
    std::vector<Holdings> entry(n, Holdings{!code.has_unknown_entries, {}, {}});
    if (n == 0) return entry;
    entry[0] = Holdings{false, {}, {}};
    bool changed = !code.has_unknown_entries;
    while (changed) {
        changed = false;
        for (std::size_t b = 0; b < n; ++b) {
            if (entry[b].everything) continue;
            Holdings h = entry[b];
            bool runs_on = true;
            for (const Step& s : code.blocks[b].steps) {
                // The passes before the reloads may have removed some.
                if (s.m->removed) continue;
                if (is_branch(s.x->op) && s.x->block != nullptr && meet(entry[code.index.at(s.x->block)], h))
                    changed = true;
                if (ends_path(s.m->op)) {
                    runs_on = false;
                    break;
                }
                step_holdings(h, s.m, tracking);
            }
            if (runs_on && b + 1 < n && meet(entry[b + 1], h)) changed = true;
        }
    }
    return entry;
}

bool sets_tested_flags(const std::vector<Step>& steps, std::size_t i) {
    for (std::size_t k = i + 1; k < steps.size(); ++k)
        if (!steps[k].m->removed) return is_conditional_branch(steps[k].m->op);
    return false;
}

// A load into D or Y of what the register already holds goes.
void remove_reloads(FunctionCode& code) {
    Tracking tracking{!generator.volatile_frame, code.frame_address_escapes};
    std::vector<Holdings> entry = holdings_at_entries(code, tracking);
    for (std::size_t b = 0; b < code.blocks.size(); ++b) {
        if (entry[b].everything) continue;  // never reached
        Holdings h = entry[b];
        std::vector<Step>& steps = code.blocks[b].steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            MachineInstruction* m = steps[i].m;
            if (m->removed) continue;
            bool reload = (m->op == M_LDD && among(h.d, m->operand)) || (m->op == M_LDY && among(h.y, m->operand));
            // Once the compares with 0 are gone a branch may test the
            // load's flags.
            if (reload && !sets_tested_flags(steps, i)) {
                m->removed = true;
                continue;
            }
            step_holdings(h, m, tracking);
        }
    }
}

// ---- compares with 0 ----

// What the flags say about D after an instruction: N and Z of the whole
// word with V clear, Z of the word alone, or N and Z of B when A is its
// zero or sign extension still to come.
enum class FlagsOf : std::uint8_t { NOTHING, WORD, WORD_ZERO, BYTE };

FlagsOf flags_of(int op) {
    switch (op) {
    case M_LDD:
    case M_STD:
    case M_SIGN_EXTEND: return FlagsOf::WORD;
    case M_ADDD:
    case M_SUBD:
    case M_LSLD:
    case M_LSRD: return FlagsOf::WORD_ZERO;
    case M_LDAB:
    case M_STAB:
    case M_ANDB:
    case M_ORAB:
    case M_EORB: return FlagsOf::BYTE;
    default: return FlagsOf::NOTHING;
    }
}

// The branch that tests the flags `known` leave as a compare with 0 would,
// or 0 where they cannot answer it. Against 0 an unsigned "greater" is
// "not equal"; so is a signed one for a zero extension, never negative.
int branch_on(int branch, FlagsOf known, bool zero_extended) {
    bool signed_test = branch == OP_LT_I || branch == OP_GE_I || branch == OP_GT_I || branch == OP_LE_I;
    if (branch == OP_GT_U || (zero_extended && branch == OP_GT_I)) return OP_NE;
    if (branch == OP_LE_U || (zero_extended && branch == OP_LE_I)) return OP_EQ;
    if (branch == OP_EQ || branch == OP_NE) return branch;
    return signed_test && known == FlagsOf::WORD ? branch : 0;
}

bool is_compare_with_zero(const MachineInstruction* m) {
    return m->op == M_CPD && m->has_operand && m->operand.mode == MODE_CONSTANT && m->operand.memory == 0 &&
           m->operand.number == 0;
}

// The live instruction before steps[i] in its block, or -1.
int live_before(const std::vector<Step>& steps, int i) {
    for (--i; i >= 0 && steps[static_cast<std::size_t>(i)].m->removed; --i) {
    }
    return i;
}

int live_after(const std::vector<Step>& steps, int i) {
    int n = static_cast<int>(steps.size());
    for (++i; i < n && steps[static_cast<std::size_t>(i)].m->removed; ++i) {
    }
    return i < n ? i : -1;
}

// "cpd #0" before a branch, where the instruction before it has set the
// flags for D: it goes, and so does a zero or sign extension of B whose
// flags the instruction before that has set (nothing reads D after the
// branch: a compare takes both its operands off the X stack). A zero
// extension with nothing known about B becomes tstb.
void drop_compare(std::vector<Step>& steps, int i) {
    int after = live_after(steps, i);
    int before = live_before(steps, i);
    if (after < 0 || before < 0) return;
    Step& branch = steps[static_cast<std::size_t>(after)];
    MachineInstruction* p = steps[static_cast<std::size_t>(before)].m;
    if (!is_conditional_branch(branch.m->op)) return;
    int earlier = live_before(steps, before);
    FlagsOf byte = earlier >= 0 ? flags_of(steps[static_cast<std::size_t>(earlier)].m->op) : FlagsOf::NOTHING;
    bool extension = p->op == M_CLRA || p->op == M_SIGN_EXTEND;
    FlagsOf known = flags_of(p->op);
    if (extension && byte == FlagsOf::BYTE) known = p->op == M_CLRA ? FlagsOf::WORD_ZERO : FlagsOf::WORD;
    bool zero_extended = p->op == M_CLRA;
    if (known == FlagsOf::BYTE || (known == FlagsOf::NOTHING && !zero_extended)) return;
    int op = branch_on(branch.m->op, known == FlagsOf::NOTHING ? FlagsOf::WORD_ZERO : known, zero_extended);
    if (op == 0) return;
    MachineInstruction* compare = steps[static_cast<std::size_t>(i)].m;
    if (known == FlagsOf::NOTHING) {
        compare->op = M_TSTB;
        compare->has_operand = false;
        compare->size = machine_op_info(M_TSTB).base;
    } else {
        compare->removed = true;
    }
    // tstb needs no zero extension either.
    if (zero_extended || (extension && byte == FlagsOf::BYTE)) p->removed = true;
    branch.m->op = static_cast<std::uint16_t>(op);
    branch.x->op = static_cast<std::uint16_t>(op);
}

void drop_compares_with_zero(FunctionCode& code) {
    for (BlockCode& block : code.blocks)
        for (int i = 0; i < static_cast<int>(block.steps.size()); ++i)
            if (const MachineInstruction* m = block.steps[static_cast<std::size_t>(i)].m;
                !m->removed && is_compare_with_zero(m))
                drop_compare(block.steps, i);
}

// ---- pushed frame words read in place ----

// A word pushed while D held a frame word, for an operation that reads it
// back through tsy ("push D ... tsy; addd 0,y; puly"): the operation reads
// the frame word instead, and the push, tsy and puly go. The word must not
// change in between, the stack and X must stay, and nothing may read the
// word puly would have left in Y.

bool reads_y(const MachineInstruction* m) {
    return (m->has_operand && m->operand.mode == MODE_Y) || (!is_conditional_branch(m->op) && m->op != M_LDY &&
                                                             m->op != M_TSY && machine_op_info(m->op).y_set);
}

bool stores_memory(const MachineInstruction* m) {
    return m->has_operand && m->operand.memory == 1 && (m->op == M_STD || m->op == M_STAB || !only_reads_memory(m->op));
}

// The word at frame offset `word` stays as it is over m, which neither
// moves the stack or X nor leaves the block.
bool passes_over(const MachineInstruction* m, int word, const Tracking& tracking) {
    if (is_conditional_branch(m->op) || m->op == M_INLINE || m->op == M_LINE_LABEL) return false;
    const MachineOpInfo& info = machine_op_info(m->op);
    if (info.s_set || info.changes_x) return false;
    if (!stores_memory(m)) return true;
    if (m->operand.mode == MODE_X) return m->operand.number >= word + 2 || m->operand.number + 2 <= word;
    return !tracking.frame_aliased && m->operand.mode != MODE_X;
}

int next_live(const std::vector<Step>& steps, std::size_t k) {
    int n = live_after(steps, static_cast<int>(k));
    return n < 0 ? 0 : steps[static_cast<std::size_t>(n)].m->op;
}

// How an instruction uses A and B: read, written without a read.
struct ByteUse {
    bool reads_a, reads_b, writes_a, writes_b;
};

bool byte_use(int op, ByteUse& u) {
    switch (op) {
    case M_LDAB:
    case M_PULB:
    case M_CLRB: u = {false, false, false, true}; return true;
    case M_LDAA:
    case M_PULA:
    case M_CLRA: u = {false, false, true, false}; return true;
    case M_TAB: u = {true, false, false, true}; return true;
    case M_TBA:
    case M_SIGN_EXTEND: u = {false, true, true, false}; return true;
    case M_STAB:
    case M_CMPB:
    case M_TSTB:
    case M_PSHB:
    case M_ABX:
    case M_ABY: u = {false, true, false, false}; return true;
    case M_PSHA: u = {true, false, false, false}; return true;
    default: return false;
    }
}

// Whether the block sets all of D after steps[from] before anything reads
// it (A and B each), or, with D dead at block starts, the path leaves for
// one first.
bool d_unread_after(const std::vector<Step>& steps, std::size_t from,
                    BlockStarts starts = BlockStarts::D_MAY_BE_LIVE) {
    bool dead_at_start = starts == BlockStarts::D_DEAD;
    bool a_needed = true, b_needed = true;
    for (std::size_t k = from + 1; k < steps.size(); ++k) {
        const MachineInstruction* m = steps[k].m;
        if (m->removed) continue;
        if (m->op == M_LDD || m->op == M_PULL_D) return true;
        ByteUse u{};
        if (byte_use(m->op, u)) {
            if ((u.reads_a && a_needed) || (u.reads_b && b_needed)) return false;
            a_needed = a_needed && !u.writes_a;
            b_needed = b_needed && !u.writes_b;
            if (!a_needed && !b_needed) return true;
            continue;
        }
        if (is_conditional_branch(m->op)) {
            if (!dead_at_start) return false;
            continue;
        }
        if (m->op == M_BRA || (m->op == M_JMP && m->operand.mode == MODE_NAME)) return dead_at_start;
        if (machine_op_info(m->op).d_set) return false;
    }
    return dead_at_start;
}

// Whether the carry that steps[from] may set is set again before anything
// after it reads it (a rotate, a subtract with carry, a branch), or the
// block ends first.
bool carry_unread_after(const std::vector<Step>& steps, std::size_t from) {
    for (std::size_t k = from + 1; k < steps.size(); ++k) {
        const MachineInstruction* m = steps[k].m;
        if (m->removed) continue;
        switch (m->op) {
        case M_ADDD:
        case M_SUBD:
        case M_CPD:
        case M_CMPB:
        case M_LSLD:
        case M_LSRD:
        case M_LSLA:
        case M_LSRB:
        case M_ASRA:
        case M_ASRB:
        case M_CLRA:
        case M_CLRB:
        case M_TSTB:
        case M_SIGN_EXTEND:
        case M_NEGATE_D:
        case M_ABA:
        case M_JSR: return true;
        case M_LDD:
        case M_LDAB:
        case M_LDAA:
        case M_STD:
        case M_STAB:
        case M_LDX:
        case M_LDY:
        case M_XGDX:
        case M_XGDY:
        case M_TSX:
        case M_TSY:
        case M_PUSH_D:
        case M_PULL_D:
        case M_PSHA:
        case M_PSHB:
        case M_PULA:
        case M_PULB:
        case M_PSHX:
        case M_PULX:
        case M_PULY:
        case M_TAB:
        case M_TBA:
        case M_ANDA:
        case M_ANDB:
        case M_ORAA:
        case M_ORAB:
        case M_EORA:
        case M_EORB: continue;
        default: return ends_path(m->op);
        }
    }
    return true;  // a block starts with no flags known
}

// Whether the value of D that steps[from] leaves, and its carry, are unread.
bool d_value_unread_after(const std::vector<Step>& steps, std::size_t from,
                          BlockStarts starts = BlockStarts::D_MAY_BE_LIVE) {
    return d_unread_after(steps, from, starts) && carry_unread_after(steps, from);
}

// Whether nothing after steps[from] reads the Y that a puly leaves; an
// xgdy passes it to D, which must then be set before it is read.
bool y_unread_after(const std::vector<Step>& steps, std::size_t from, BlockStarts starts) {
    for (std::size_t k = from + 1; k < steps.size(); ++k) {
        const MachineInstruction* m = steps[k].m;
        if (m->removed) continue;
        if (m->op == M_XGDY) return d_unread_after(steps, k, starts);
        // A return or a jump to a block leaves Y unread (a jump through
        // a table reads it as its operand).
        if (ends_path(m->op) && !(m->has_operand && m->operand.mode == MODE_Y)) return true;
        if (reads_y(m) || m->op == M_JSR || m->op == M_INLINE) return false;
        if (m->op == M_LDY || m->op == M_TSY || is_conditional_branch(m->op) || ends_path(m->op)) return true;
    }
    return true;
}

bool reads_pushed_word(const MachineInstruction* m) {
    return m->has_operand && m->operand.mode == MODE_Y && m->operand.memory == 1 &&
           (m->operand.number == 0 || m->operand.number == 1) && only_reads_memory(m->op) && m->op != M_LDY;
}

// Whether the word at n,y that D was loaded from stays, and Y with it,
// over m.
bool keeps_y_word(const MachineInstruction* m, const Tracking& tracking) {
    if (is_conditional_branch(m->op) || m->op == M_INLINE || m->op == M_LINE_LABEL || !keeps_y(m->op)) return false;
    const MachineOpInfo& info = machine_op_info(m->op);
    if (info.s_set || info.changes_x) return false;
    return !stores_memory(m) || (m->operand.mode == MODE_X && !tracking.frame_aliased);
}

// The push at steps[i] of a D that holds the frame word `word` (or, with
// `through_y`, the word at `word`,y): true when its reads went there.
bool read_pushed_word_in_place(std::vector<Step>& steps, std::size_t i, int word, const Tracking& tracking,
                               bool through_y = false) {
    std::size_t k = i + 1;
    for (; k < steps.size() && (steps[k].m->removed || steps[k].m->op != M_TSY); ++k) {
        if (steps[k].m->removed) continue;
        if (through_y ? !keeps_y_word(steps[k].m, tracking) : !passes_over(steps[k].m, word, tracking)) return false;
    }
    if (k == steps.size()) return false;
    std::size_t tsy = k;
    std::vector<MachineInstruction*> readers;
    for (++k; k < steps.size() && (steps[k].m->removed || steps[k].m->op != M_PULY); ++k) {
        if (steps[k].m->removed) continue;
        if (!reads_pushed_word(steps[k].m)) return false;
        readers.push_back(steps[k].m);
    }
    if (k == steps.size() || readers.empty() || !y_unread_after(steps, k, tracking.block_starts)) return false;
    if (through_y && word + 1 > FRAME_OPERAND_REACH) return false;
    for (MachineInstruction* m : readers) {
        m->operand = Operand{through_y ? MODE_Y : MODE_X, nullptr, static_cast<std::int16_t>(word + m->operand.number), 1};
        if (!through_y) m->size = machine_op_info(m->op).base + 1;
    }
    steps[i].m->removed = steps[tsy].m->removed = steps[k].m->removed = true;
    // The load that fed the push may have no other reader.
    int load = live_before(steps, static_cast<int>(i));
    if (load >= 0 && steps[static_cast<std::size_t>(load)].m->op == M_LDD &&
        d_value_unread_after(steps, static_cast<std::size_t>(load), tracking.block_starts))
        steps[static_cast<std::size_t>(load)].m->removed = true;
    return true;
}

void read_pushed_words_in_place(FunctionCode& code) {
    Tracking tracking{!generator.volatile_frame, code.frame_address_escapes,
                      code.has_unknown_entries ? BlockStarts::D_MAY_BE_LIVE : BlockStarts::D_DEAD};
    if (!tracking.frame_words) return;
    std::vector<Holdings> entry = holdings_at_entries(code, tracking);
    for (std::size_t b = 0; b < code.blocks.size(); ++b) {
        if (entry[b].everything) continue;
        Holdings h = entry[b];
        std::vector<Step>& steps = code.blocks[b].steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            MachineInstruction* m = steps[i].m;
            if (m->removed) continue;
            if (m->op == M_PUSH_D && next_live(steps, i) == M_PULL_D) {
                // Pulled at once (what came between went): D as it was.
                m->removed = true;
                steps[static_cast<std::size_t>(live_after(steps, static_cast<int>(i)))].m->removed = true;
                continue;
            }
            if (m->op == M_PUSH_D) {
                for (const Operand& p : h.d)
                    if (is_frame_word(p) && read_pushed_word_in_place(steps, i, p.number, tracking)) break;
                int load = live_before(steps, static_cast<int>(i));
                const MachineInstruction* l = load >= 0 ? steps[static_cast<std::size_t>(load)].m : nullptr;
                if (!m->removed && l != nullptr && l->op == M_LDD && l->operand.mode == MODE_Y && l->operand.memory == 1)
                    read_pushed_word_in_place(steps, i, l->operand.number, tracking, true);
            }
            if (!m->removed) step_holdings(h, m, tracking);
        }
    }
}

// ---- extensions undone ----

// A zero or sign extension of B that a clra follows at once: A is cleared
// anyway, and nothing between reads A or the flags.
void drop_overwritten_extensions(FunctionCode& code) {
    for (BlockCode& block : code.blocks)
        for (int i = 0; i < static_cast<int>(block.steps.size()); ++i) {
            MachineInstruction* m = block.steps[static_cast<std::size_t>(i)].m;
            if (m->removed || (m->op != M_SIGN_EXTEND && m->op != M_CLRA)) continue;
            int after = live_after(block.steps, i);
            if (after >= 0 && block.steps[static_cast<std::size_t>(after)].m->op == M_CLRA) m->removed = true;
        }
}

// ---- stores never read ----

bool is_frame_store(const MachineInstruction* m) {
    return (m->op == M_STD || m->op == M_STAB) && m->operand.mode == MODE_X && m->operand.memory == 1;
}

int frame_bytes(const MachineInstruction* m) { return m->op == M_STAB || m->op == M_LDAB ? 1 : 2; }

// A store to a local or temporary that no instruction of the function
// reads (once its reloads are gone) goes, unless a branch tests its flags. The outgoing arguments below the
// locals are the callees' to read, and the parameters above them stay as
// well; where a frame address is taken, a pointer may read any of them.
// The frame bytes that some instruction of the function reads.
std::vector<bool> frame_bytes_read(const FunctionCode& code) {
    std::vector<bool> read(static_cast<std::size_t>(FRAME_OPERAND_REACH + 2), false);
    for (const BlockCode& block : code.blocks)
        for (const Step& s : block.steps) {
            const MachineInstruction* m = s.m;
            if (m->removed || !m->has_operand || !is_frame_word(m->operand) || is_frame_store(m)) continue;
            for (int k = 0; k < frame_bytes(m); ++k)
                if (int at = m->operand.number + k; at >= 0 && at < static_cast<int>(read.size()))
                    read[static_cast<std::size_t>(at)] = true;
        }
    return read;
}

bool knows_frame_reads(const FunctionCode& code) {
    return !code.frame_address_escapes && !code.has_unknown_entries && !generator.volatile_frame;
}

void drop_unread_frame_stores(FunctionCode& code) {
    if (!knows_frame_reads(code)) return;
    std::vector<bool> read = frame_bytes_read(code);
    int locals_from = generator.extra_frame;
    int locals_end = generator.frame_max;
    for (BlockCode& block : code.blocks)
        for (int i = 0; i < static_cast<int>(block.steps.size()); ++i) {
            MachineInstruction* m = block.steps[static_cast<std::size_t>(i)].m;
            if (m->removed || !is_frame_store(m)) continue;
            // A branch may test the flags the store set: one that tests
            // only the sign (and V, which both clear) takes them from a
            // test of the high byte instead.
            int after = live_after(block.steps, i);
            int branch = after >= 0 ? block.steps[static_cast<std::size_t>(after)].m->op : 0;
            bool tested = is_conditional_branch(branch);
            if (tested && !(branch == OP_LT_I || branch == OP_GE_I)) continue;
            int first = m->operand.number;
            int end = first + frame_bytes(m);
            if (first < locals_from || end > locals_end) continue;
            bool unread = true;
            for (int at = first; at < end; ++at) unread = unread && !read[static_cast<std::size_t>(at)];
            if (!unread) continue;
            if (!tested) {
                m->removed = true;
                continue;
            }
            m->op = m->op == M_STD ? M_TSTA : M_TSTB;
            m->has_operand = false;
            m->size = machine_op_info(m->op).base;
        }
}

// ---- addresses Y already holds ----

// "ldd a,x; lsld ...; addd b,x; xgdy" again while Y still holds that
// address (the frame word a shifted left, plus the frame word b: an
// element of an array a pointer b points to), nothing changed since: the
// xgdy goes, and the instructions before it too where the block sets D
// again before it reads it. Followed inside a block; D and Y may each have
// several such descriptions (a word and the copy it was stored to).
struct FrameSum {
    std::int16_t a, b;
    int shift;
    int load;  // the step of its ldd, or -1
    int add;   // the step of its addd
};

struct ShiftedWord {
    std::int16_t word;
    int shift;
    int load;
};

struct SumTracking {
    std::vector<FrameSum> y;     // what Y holds
    std::vector<FrameSum> d;     // what D holds
    std::vector<ShiftedWord> d_words;
};

bool hits(const Operand& o, int bytes, int word) { return o.number < word + 2 && word < o.number + bytes; }

void forget_sums(SumTracking& s) {
    s.y.clear();
    s.d.clear();
    s.d_words.clear();
}

// What a store (or any instruction with a memory operand that may write
// it) does to the sums.
void sums_after_store(SumTracking& s, const MachineInstruction* m, const Tracking& tracking) {
    const Operand& o = m->operand;
    if (o.mode != MODE_X) {
        if (tracking.frame_aliased) forget_sums(s);
        return;
    }
    int bytes = frame_bytes(m);
    auto changed = [&](const FrameSum& f) { return hits(o, bytes, f.a) || hits(o, bytes, f.b); };
    std::erase_if(s.y, changed);
    std::erase_if(s.d, changed);
    std::erase_if(s.d_words, [&](const ShiftedWord& w) { return hits(o, bytes, w.word); });
}

// Whether the live steps after the load at `load` up to `add` are shifts.
bool only_shifts_between(const std::vector<Step>& steps, int load, int add) {
    if (load < 0) return false;
    for (int k = load + 1; k < add; ++k)
        if (const MachineInstruction* m = steps[static_cast<std::size_t>(k)].m; !m->removed && m->op != M_LSLD) return false;
    return true;
}

const FrameSum* held_sum(const SumTracking& s, const FrameSum& d) {
    for (const FrameSum& y : s.y)
        if (y.a == d.a && y.b == d.b && y.shift == d.shift) return &y;
    return nullptr;
}

void reuse_sum_in_y(std::vector<Step>& steps, std::size_t i, SumTracking& s, BlockStarts starts) {
    const FrameSum* again = nullptr;
    for (const FrameSum& d : s.d)
        if (held_sum(s, d) != nullptr && (again == nullptr || d.load >= 0)) again = &d;
    if (again == nullptr) {
        s.y = s.d;
        s.d.clear();
        s.d_words.clear();
        return;
    }
    // D and Y hold the same address: whatever D was known as, Y is too.
    for (const FrameSum& d : s.d)
        if (held_sum(s, d) == nullptr) s.y.push_back(d);
    steps[i].m->removed = true;
    if (!d_value_unread_after(steps, i, starts)) return;
    steps[static_cast<std::size_t>(again->add)].m->removed = true;
    if (only_shifts_between(steps, again->load, again->add))
        for (int k = again->load; k < again->add; ++k) steps[static_cast<std::size_t>(k)].m->removed = true;
}

void step_sums(std::vector<Step>& steps, std::size_t i, SumTracking& s, const Tracking& tracking) {
    MachineInstruction* m = steps[i].m;
    bool frame_operand = m->has_operand && is_frame_word(m->operand);
    if (m->op == M_JSR || m->op == M_INLINE || machine_op_info(m->op).changes_x) {
        forget_sums(s);
        return;
    }
    if (m->op == M_XGDY) {
        reuse_sum_in_y(steps, i, s, tracking.block_starts);
        return;
    }
    if (m->op == M_STD || m->op == M_STAB || (m->has_operand && m->operand.memory == 1 && !only_reads_memory(m->op)))
        sums_after_store(s, m, tracking);
    auto n = static_cast<int>(i);
    if (m->op == M_LDD && frame_operand) {
        s.d.clear();
        s.d_words.assign(1, ShiftedWord{m->operand.number, 0, n});
    } else if (m->op == M_STD && frame_operand) {
        s.d_words.push_back(ShiftedWord{m->operand.number, 0, -1});
    } else if (m->op == M_LSLD) {
        s.d.clear();
        for (ShiftedWord& w : s.d_words) ++w.shift;
    } else if (m->op == M_ADDD && frame_operand) {
        s.d.clear();
        for (const ShiftedWord& w : s.d_words) s.d.push_back(FrameSum{w.word, m->operand.number, w.shift, w.load, n});
        s.d_words.clear();
    } else if (!keeps_d(m->op)) {
        s.d.clear();
        s.d_words.clear();
    }
    if (!keeps_y(m->op)) s.y.clear();
}

// The one block that can enter each block, or -1: a block that one branch
// names and the block before it does not run into (a loop's body entered
// by the test at its end) starts with what Y held at that branch.
constexpr int NO_BLOCK = -1;

std::vector<int> single_entries(const FunctionCode& code) {
    std::size_t n = code.blocks.size();
    std::vector<int> from(n, NO_BLOCK);
    std::vector<int> branches(n, 0);
    for (std::size_t b = 0; b < n; ++b)
        for (const Step& s : code.blocks[b].steps)
            if (!s.m->removed && is_branch(s.x->op) && s.x->block != nullptr) {
                auto t = code.index.at(s.x->block);
                ++branches[t];
                from[t] = static_cast<int>(b);
            }
    for (std::size_t t = 0; t < n; ++t) {
        bool runs_in = t == 0;
        if (t > 0) {
            const std::vector<Step>& before = code.blocks[t - 1].steps;
            int last = live_before(before, static_cast<int>(before.size()));
            runs_in = last < 0 || !ends_path(before[static_cast<std::size_t>(last)].m->op);
        }
        if (code.has_unknown_entries || runs_in || branches[t] != 1 || from[t] == static_cast<int>(t))
            from[t] = NO_BLOCK;
    }
    return from;
}

void sums_in_block(FunctionCode& code, std::size_t b, std::vector<std::vector<FrameSum>>& entry_y,
                   const std::vector<int>& from, const Tracking& tracking) {
    std::vector<Step>& steps = code.blocks[b].steps;
    SumTracking s;
    s.y = entry_y[b];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].m->removed) continue;
        if (is_branch(steps[i].x->op) && steps[i].x->block != nullptr) {
            auto t = code.index.at(steps[i].x->block);
            if (from[t] == static_cast<int>(b)) entry_y[t] = s.y;
        }
        step_sums(steps, i, s, tracking);
    }
}

void reuse_addresses_in_y(FunctionCode& code) {
    Tracking tracking{!generator.volatile_frame, code.frame_address_escapes,
                      code.has_unknown_entries ? BlockStarts::D_MAY_BE_LIVE : BlockStarts::D_DEAD};
    if (!tracking.frame_words) return;
    std::size_t n = code.blocks.size();
    std::vector<int> from = single_entries(code);
    std::vector<std::vector<FrameSum>> entry_y(n);
    std::vector<bool> done(n, false), on_chain(n, false);
    for (std::size_t b = 0; b < n; ++b) {
        // The block that enters a block goes first, and the one that
        // enters that one before it.
        std::vector<std::size_t> chain;
        for (std::size_t c = b; !done[c] && !on_chain[c];) {
            chain.push_back(c);
            on_chain[c] = true;
            if (from[c] == NO_BLOCK) break;
            c = static_cast<std::size_t>(from[c]);
        }
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            sums_in_block(code, *c, entry_y, from, tracking);
            done[*c] = true;
        }
    }
}

// ---- extended bytes stored for their low byte ----

// "ldab; extension; std n,x; cpd #0; branch" where nothing reads byte n
// (the high one) of the local: stab n+1,x, without the extension and the
// compare. The branch tests Z, N or V, which the byte's store sets as the
// compare of the word did after a sign extension (after a zero extension
// only Z agrees); D is not read after it, for a compare takes its
// operands off the X stack. It runs before the reloads go, so every read
// of the word is still there to be seen.
bool narrows_for(int branch, int extension) {
    if (branch == OP_EQ || branch == OP_NE) return true;
    bool signed_test = branch == OP_LT_I || branch == OP_GE_I || branch == OP_GT_I || branch == OP_LE_I;
    return signed_test && extension == M_SIGN_EXTEND;
}

void narrow_extended_stores(FunctionCode& code) {
    if (!knows_frame_reads(code)) return;
    std::vector<bool> read = frame_bytes_read(code);
    for (BlockCode& block : code.blocks)
        for (int i = 0; i < static_cast<int>(block.steps.size()); ++i) {
            MachineInstruction* m = block.steps[static_cast<std::size_t>(i)].m;
            if (m->removed || m->op != M_STD || !is_frame_store(m)) continue;
            int n = m->operand.number;
            if (n < generator.extra_frame || n + 2 > generator.frame_max || read[static_cast<std::size_t>(n)]) continue;
            int extension = live_before(block.steps, i);
            int load = extension >= 0 ? live_before(block.steps, extension) : -1;
            int compare = live_after(block.steps, i);
            int after = compare >= 0 ? live_after(block.steps, compare) : -1;
            if (load < 0 || after < 0 || block.steps[static_cast<std::size_t>(load)].m->op != M_LDAB ||
                !is_compare_with_zero(block.steps[static_cast<std::size_t>(compare)].m))
                continue;
            MachineInstruction* e = block.steps[static_cast<std::size_t>(extension)].m;
            if ((e->op != M_SIGN_EXTEND && e->op != M_CLRA) || !narrows_for(block.steps[static_cast<std::size_t>(after)].m->op, e->op))
                continue;
            e->removed = true;
            block.steps[static_cast<std::size_t>(compare)].m->removed = true;
            m->op = M_STAB;
            m->operand.number = static_cast<std::int16_t>(n + 1);
        }
}

// ---- values of D nobody reads ----

// An instruction that only computes D (from D, a constant or the frame),
// whose value the block overwrites before anything reads it or its flags:
// left behind where the store it fed went. A load from other memory stays,
// for it may read a device.
bool only_computes_d(const MachineInstruction* m) {
    switch (m->op) {
    case M_LSLD:
    case M_LSRD:
    case M_CLRA:
    case M_CLRB: return true;
    case M_LDD:
    case M_ADDD:
    case M_SUBD: return is_immediate(m->operand) || (is_frame_word(m->operand) && !generator.volatile_frame);
    default: return false;
    }
}

void drop_unread_d_values(FunctionCode& code) {
    for (BlockCode& block : code.blocks)
        for (std::size_t i = block.steps.size(); i-- > 0;) {
            MachineInstruction* m = block.steps[i].m;
            if (!m->removed && only_computes_d(m) && d_value_unread_after(block.steps, i)) m->removed = true;
        }
}

// ---- addresses loaded into Y at once ----

// "ldd w,x; addd #k; xgdy" where D is set again before it is read, and Y
// until its next load serves only as the base of n,y operands that reach
// n + k: "ldy w,x" with k added to those operands ("ldd w,x; xgdy" where D
// is set again: "ldy w,x").
// Whether steps[j] sets Y without reading it, or ends the path: an xgdy
// whose D nothing reads is a load of Y.
bool sets_y_alone(const std::vector<Step>& steps, std::size_t j) {
    int op = steps[j].m->op;
    if (op == M_LDY || op == M_TSY || op == M_PULY || ends_path(op)) return true;
    return op == M_XGDY && d_unread_after(steps, j);
}

bool offsets_fit(const std::vector<Step>& steps, std::size_t from, int k) {
    for (std::size_t j = from + 1; j < steps.size(); ++j) {
        const MachineInstruction* m = steps[j].m;
        if (m->removed || is_conditional_branch(m->op)) continue;
        bool indexed = m->has_operand && m->operand.mode == MODE_Y;
        if (indexed && (m->op == M_LDY || m->operand.number + k > FRAME_OPERAND_REACH)) return false;
        if (indexed) continue;
        if (sets_y_alone(steps, j)) return true;
        if (reads_y(m) || m->op == M_JSR || m->op == M_INLINE) return false;
    }
    return true;
}

void add_offsets(std::vector<Step>& steps, std::size_t from, int k) {
    for (std::size_t j = from + 1; j < steps.size(); ++j) {
        MachineInstruction* m = steps[j].m;
        if (m->removed || is_conditional_branch(m->op)) continue;
        if (!(m->has_operand && m->operand.mode == MODE_Y)) {
            if (sets_y_alone(steps, j)) return;
            continue;
        }
        m->operand.number = static_cast<std::int16_t>(m->operand.number + k);
    }
}

void load_addresses_into_y(FunctionCode& code) {
    for (BlockCode& block : code.blocks) {
        std::vector<Step>& steps = block.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            MachineInstruction* x = steps[i].m;
            if (x->removed || x->op != M_XGDY) continue;
            int add = live_before(steps, static_cast<int>(i));
            if (add < 0) continue;
            MachineInstruction* a = steps[static_cast<std::size_t>(add)].m;
            int k = 0;
            int load = add;
            if (a->op == M_ADDD && is_constant_operand(a->operand)) {
                k = a->operand.number;
                load = live_before(steps, add);
            }
            if (load < 0 || k < 0 || k > FRAME_OPERAND_REACH) continue;
            MachineInstruction* l = steps[static_cast<std::size_t>(load)].m;
            // Without an offset Y gets the value it got before.
            if (l->op != M_LDD || !is_frame_word(l->operand) || !d_value_unread_after(steps, i) ||
                (k != 0 && !offsets_fit(steps, i, k)))
                continue;
            if (k != 0) add_offsets(steps, i, k);
            l->op = M_LDY;
            l->size = machine_op_info(M_LDY).base + 1;
            x->removed = true;
            if (load != add) a->removed = true;
        }
    }
}

// ---- old values of stepped pointers taken into Y ----

// "ldd p,x; std t,x; addd #k; std p,x ... ldy t,x" (the old value of p++
// kept in a temporary for the access through it) where Y is neither read
// nor set in between: "ldd p,x; ldy p,x ..." loads Y with the old value at
// once and the temporary goes. The ldy sets the flags the store did (of
// the same word), and t must be read by that ldy alone.

// How many instructions of the function read each frame byte.
std::vector<int> frame_byte_readers(const FunctionCode& code) {
    std::vector<int> readers(static_cast<std::size_t>(FRAME_OPERAND_REACH + 2), 0);
    for (const BlockCode& block : code.blocks)
        for (const Step& s : block.steps) {
            const MachineInstruction* m = s.m;
            if (m->removed || !m->has_operand || !is_frame_word(m->operand) || is_frame_store(m)) continue;
            for (int k = 0; k < frame_bytes(m); ++k)
                if (int at = m->operand.number + k; at >= 0 && at < static_cast<int>(readers.size()))
                    ++readers[static_cast<std::size_t>(at)];
        }
    return readers;
}

// Whether m leaves Y and the frame word t as they are.
bool keeps_y_and_word(const MachineInstruction* m, int t) {
    if (is_conditional_branch(m->op) || ends_path(m->op) || m->op == M_JSR || m->op == M_INLINE ||
        m->op == M_LINE_LABEL)
        return false;
    if (reads_y(m) || machine_op_info(m->op).y_set) return false;
    // A one-byte store is taken as two: the check errs on the safe side.
    return !(stores_memory(m) && m->operand.mode == MODE_X && hits(m->operand, 2, t));
}

// The step of the "ldy t,x" that the store at steps[i] feeds, or -1.
int old_value_reader(const std::vector<Step>& steps, std::size_t i, int t) {
    for (std::size_t j = i + 1; j < steps.size(); ++j) {
        const MachineInstruction* m = steps[j].m;
        if (m->removed) continue;
        if (m->op == M_LDY && is_frame_word(m->operand) && m->operand.number == t) return static_cast<int>(j);
        if (!keeps_y_and_word(m, t)) return -1;
    }
    return -1;
}

void load_old_values_into_y(FunctionCode& code) {
    if (!knows_frame_reads(code)) return;
    std::vector<int> readers = frame_byte_readers(code);
    for (BlockCode& block : code.blocks) {
        std::vector<Step>& steps = block.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            MachineInstruction* store = steps[i].m;
            if (store->removed || store->op != M_STD || !is_frame_word(store->operand)) continue;
            int t = store->operand.number;
            if (t < generator.extra_frame || t + 2 > generator.frame_max) continue;
            if (readers[static_cast<std::size_t>(t)] != 1 || readers[static_cast<std::size_t>(t + 1)] != 1) continue;
            int load = live_before(steps, static_cast<int>(i));
            if (load < 0) continue;
            const MachineInstruction* l = steps[static_cast<std::size_t>(load)].m;
            if (l->op != M_LDD || !is_frame_word(l->operand) || l->operand.number == t) continue;
            int reader = old_value_reader(steps, i, t);
            if (reader < 0) continue;
            store->op = M_LDY;
            store->operand = l->operand;
            store->size = machine_op_info(M_LDY).base + 1;
            store->stack_bytes = machine_op_info(M_LDY).pushes;
            steps[static_cast<std::size_t>(reader)].m->removed = true;
            readers[static_cast<std::size_t>(t)] = readers[static_cast<std::size_t>(t + 1)] = 0;
        }
    }
}

// ---- pointers stepped after their use ----

// "ldd p,x; std t,x; addd #k; std p,x ... ldy t,x; OP n,y" (the old value
// of p++ kept in a temporary while Y serves another access) becomes
// "ldy p,x; OP n,y; iny ...; sty p,x": p steps in Y after the access, and
// the temporary goes. Nothing in between may name p, nor read D, its carry
// or the flags of the step, nor anything after read the Y or the flags the
// access leaves.

bool names_word(const MachineInstruction* m, int word) {
    return m->has_operand && m->operand.mode == MODE_X && hits(m->operand, 2, word);
}

// Whether m, between the step of p and the load of its old value, leaves
// p, the temporary t and X as they are and does not read p.
bool passes_stepped_pointer(const MachineInstruction* m, int p, int t) {
    if (is_conditional_branch(m->op) || ends_path(m->op) || m->op == M_JSR || m->op == M_INLINE ||
        m->op == M_LINE_LABEL || machine_op_info(m->op).changes_x)
        return false;
    if (names_word(m, p)) return false;
    return !(stores_memory(m) && names_word(m, t));
}

bool accesses_through_y(const MachineInstruction* m) {
    bool through_y = m->has_operand && m->operand.mode == MODE_Y && m->operand.memory == 1;
    return through_y && (m->op == M_LDAB || m->op == M_STAB || m->op == M_LDD || m->op == M_STD);
}

MachineInstruction* inserted_after(std::vector<Step>& steps, std::size_t at, int op) {
    auto* m = allocate_record<MachineInstruction>(memory.function_arena);
    MachineInstruction* before = steps[at].m;
    m->op = static_cast<std::uint16_t>(op);
    m->size = machine_op_info(op).base;
    m->next = before->next;
    before->next = m;
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(at + 1), Step{m, steps[at].x});
    return m;
}

// The live steps a, a+1 ... of "ldd p,x; std t,x; addd #k; std p,x", or
// false.
bool pointer_step_at(const std::vector<Step>& steps, int a, int (&at)[4]) {
    at[0] = a;
    for (int n = 1; n < 4; ++n) {
        at[n] = live_after(steps, at[n - 1]);
        if (at[n] < 0) return false;
    }
    const MachineInstruction* l = steps[static_cast<std::size_t>(at[0])].m;
    const MachineInstruction* keep = steps[static_cast<std::size_t>(at[1])].m;
    const MachineInstruction* add = steps[static_cast<std::size_t>(at[2])].m;
    const MachineInstruction* back = steps[static_cast<std::size_t>(at[3])].m;
    return l->op == M_LDD && is_frame_word(l->operand) && keep->op == M_STD && is_frame_word(keep->operand) &&
           add->op == M_ADDD && is_constant_operand(add->operand) && add->operand.number >= 1 &&
           add->operand.number <= 2 && back->op == M_STD && same_operand(back->operand, l->operand) &&
           keep->operand.number != l->operand.number && !hits(keep->operand, 2, l->operand.number);
}

// The step of "ldy t,x" the old value goes to, past instructions that
// leave p and t alone, or -1.
int stepped_pointer_use(const std::vector<Step>& steps, int from, int p, int t) {
    for (int j = live_after(steps, from); j >= 0; j = live_after(steps, j)) {
        const MachineInstruction* m = steps[static_cast<std::size_t>(j)].m;
        if (m->op == M_LDY && is_frame_word(m->operand) && m->operand.number == t) return j;
        if (!passes_stepped_pointer(m, p, t)) return -1;
    }
    return -1;
}

void step_pointers_after_use(FunctionCode& code) {
    if (!knows_frame_reads(code)) return;
    std::vector<int> readers = frame_byte_readers(code);
    for (BlockCode& block : code.blocks) {
        std::vector<Step>& steps = block.steps;
        for (int a = 0; a < static_cast<int>(steps.size()); ++a) {
            if (steps[static_cast<std::size_t>(a)].m->removed) continue;
            int at[4];
            if (!pointer_step_at(steps, a, at)) continue;
            MachineInstruction* back = steps[static_cast<std::size_t>(at[3])].m;
            int p = back->operand.number;
            int t = steps[static_cast<std::size_t>(at[1])].m->operand.number;
            int k = steps[static_cast<std::size_t>(at[2])].m->operand.number;
            if (t < generator.extra_frame || t + 2 > generator.frame_max) continue;
            if (readers[static_cast<std::size_t>(t)] != 1 || readers[static_cast<std::size_t>(t + 1)] != 1) continue;
            int after_step = live_after(steps, at[3]);
            if (after_step >= 0 && is_conditional_branch(steps[static_cast<std::size_t>(after_step)].m->op)) continue;
            if (!d_value_unread_after(steps, static_cast<std::size_t>(at[3]))) continue;
            int j = stepped_pointer_use(steps, at[3], p, t);
            int u = j >= 0 ? live_after(steps, j) : -1;
            if (u < 0 || !accesses_through_y(steps[static_cast<std::size_t>(u)].m)) continue;
            int after_use = live_after(steps, u);
            int branch = after_use >= 0 ? steps[static_cast<std::size_t>(after_use)].m->op : 0;
            // A test for zero of the byte moved (the strcpy loop) gets its
            // flags again from tstb, which sets N and Z as the move did.
            bool byte_move = steps[static_cast<std::size_t>(u)].m->op == M_LDAB ||
                             steps[static_cast<std::size_t>(u)].m->op == M_STAB;
            bool retest = byte_move && (branch == OP_EQ || branch == OP_NE);
            if (is_conditional_branch(branch) && !retest) continue;
            if (!y_unread_after(steps, static_cast<std::size_t>(u), BlockStarts::D_MAY_BE_LIVE)) continue;
            MachineInstruction* load = steps[static_cast<std::size_t>(j)].m;
            load->operand = back->operand;
            for (int n = 0; n < 4; ++n) steps[static_cast<std::size_t>(at[n])].m->removed = true;
            if (retest) inserted_after(steps, static_cast<std::size_t>(u), M_TSTB);
            MachineInstruction* store = inserted_after(steps, static_cast<std::size_t>(u), M_STY);
            store->has_operand = true;
            store->operand = back->operand;
            store->size += 1;
            for (int n = 0; n < k; ++n) inserted_after(steps, static_cast<std::size_t>(u), M_INY);
            readers[static_cast<std::size_t>(t)] = readers[static_cast<std::size_t>(t + 1)] = 0;
        }
    }
}

// ---- bytes stepped in place ----

// "ldab m; clra; addd #1; stab m" (or subd) where nothing reads D, its
// carry or the flags of the store after it: inc m (dec m). The byte is
// read and written once either way.
bool is_step_of_one(const MachineInstruction* m) {
    return (m->op == M_ADDD || m->op == M_SUBD) && is_constant_operand(m->operand) && m->operand.number == 1;
}

void step_bytes_in_place(FunctionCode& code) {
    for (BlockCode& block : code.blocks) {
        std::vector<Step>& steps = block.steps;
        for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
            MachineInstruction* load = steps[static_cast<std::size_t>(i)].m;
            if (load->removed || load->op != M_LDAB || !load->has_operand || load->operand.memory != 1) continue;
            int c = live_after(steps, i);
            int s = c >= 0 ? live_after(steps, c) : -1;
            int t = s >= 0 ? live_after(steps, s) : -1;
            if (t < 0) continue;
            MachineInstruction* clear = steps[static_cast<std::size_t>(c)].m;
            MachineInstruction* step = steps[static_cast<std::size_t>(s)].m;
            MachineInstruction* store = steps[static_cast<std::size_t>(t)].m;
            if (clear->op != M_CLRA || !is_step_of_one(step) || store->op != M_STAB ||
                !same_operand(store->operand, load->operand) || store->operand.mode == MODE_CONSTANT)
                continue;
            auto after = static_cast<std::size_t>(t);
            int next = live_after(steps, t);
            if (!d_value_unread_after(steps, after) ||
                (next >= 0 && is_conditional_branch(steps[static_cast<std::size_t>(next)].m->op)))
                continue;
            store->op = step->op == M_ADDD ? M_INC : M_DEC;
            load->removed = clear->removed = step->removed = true;
        }
    }
}

}  // namespace

void improve_function_code() {
    FunctionCode code = collect_code();
    reuse_addresses_in_y(code);
    read_pushed_words_in_place(code);
    narrow_extended_stores(code);
    remove_reloads(code);
    drop_compares_with_zero(code);
    drop_overwritten_extensions(code);
    drop_unread_frame_stores(code);
    drop_unread_d_values(code);
    load_addresses_into_y(code);
    load_old_values_into_y(code);
    step_pointers_after_use(code);
    step_bytes_in_place(code);
    // The loads into Y above may repeat one Y still holds.
    remove_reloads(code);
}

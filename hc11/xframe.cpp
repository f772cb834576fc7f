// Frame information for the stack report: after each function's code, one
// comment line that says how deep the function itself goes into the stack
// and what it calls, so that a tool can sum the frames along the call
// graph without reading the code:
//
//     *@frame NAME BYTES [interrupt] calls CALLEE ...
//
// BYTES counts everything the function's own instructions push below its
// return address (below the nine bytes an interrupt stacks, for a
// handler): locals, temporaries and the outgoing argument area, values
// saved during expressions and the bytes briefly pushed around them. The
// return addresses of its calls belong to the callees' depth, as do the
// bytes run-time routines push, which crt.s and the library's modules
// state on lines of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "c/output.h"
#include "c/strings.h"
#include "hc11/gen.h"
#include "hc11/xcode.h"

namespace {

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* s) {
    while (is_blank(*s)) ++s;
    return s;
}

const char* skip_word(const char* s) {
    while (*s != 0 && !is_blank(*s) && *s != '\n') ++s;
    return s;
}

bool is_call_mnemonic(const char* start, const char* end) {
    if (end - start != 3) return false;
    std::string m(start, end);
    for (char& c : m) c = static_cast<char>(c | 0x20);
    return m == "jsr" || m == "bsr";
}

// The deepest the function's code goes, walking the instructions in the
// order the translation made them: that is the order in which it kept
// count of the values saved on the stack, also across blocks. A return
// needs nothing saved, so the code after one starts with the frame alone
// (`frame' bytes), which the return's own epilogue took off.
int deepest_stack(const XFunction& f, int frame) {
    int depth = 0;
    int deepest = 0;
    for (const XBlock* b = f.first_block; b != nullptr; b = b->next)
        for (const XInstruction* x = b->first; x != nullptr; x = x->next)
            for (const MachineInstruction* m = x->code; m != nullptr; m = m->next) {
                if (m->removed) continue;
                depth += m->stack_bytes;
                deepest = std::max(deepest, depth);
                if (m->op == M_RTS || m->op == M_RTI) depth = frame;
            }
    return deepest;
}

void add_callee(std::vector<std::string>& callees, const std::string& name) {
    if (std::find(callees.begin(), callees.end(), name) == callees.end()) callees.push_back(name);
}

// C calls as the code list named them, then the run-time routines and the
// calls written in inline assembly, each once.
std::vector<std::string> callees_of(const XFunction& f) {
    std::vector<std::string> callees;
    for (const char* name : f.calls) add_callee(callees, name);
    for (const XBlock* b = f.first_block; b != nullptr; b = b->next)
        for (const XInstruction* x = b->first; x != nullptr; x = x->next)
            for (const MachineInstruction* m = x->code; m != nullptr; m = m->next) {
                if (m->removed || !m->has_operand) continue;
                if (m->op == M_JSR && m->operand.mode == MODE_NAME && m->operand.memory == 1)
                    add_callee(callees, m->operand.name);
                else if (m->op == M_INLINE)
                    if (const char* name = inline_callee(m->operand.name)) add_callee(callees, name);
            }
    return callees;
}

}  // namespace

const char* inline_callee(const char* text) {
    const char* s = text;
    if (!is_blank(*s)) s = skip_word(s);  // a label
    s = skip_blanks(s);
    const char* mnemonic = s;
    s = skip_word(s);
    if (!is_call_mnemonic(mnemonic, s)) return nullptr;
    s = skip_blanks(s);
    const char* operand = s;
    const char* end = skip_word(s);
    if (operand == end) return nullptr;
    if (std::find(operand, end, ',') != end) return "*";
    if (!is_name_start(*operand)) return nullptr;  // an address: no function of ours
    for (const char* c = operand; c != end; ++c)
        if (!is_name_char(*c)) return nullptr;
    return intern(operand, static_cast<int>(end - operand));
}

void print_frame_line(const char* name) {
    std::string line = "*@frame ";
    line += name;
    line += ' ';
    line += std::to_string(deepest_stack(xfunction, generator.frame_max));
    if (generator.interrupt_handler) line += " interrupt";
    line += " calls";
    for (const std::string& callee : callees_of(xfunction)) {
        line += ' ';
        line += callee;
    }
    line += '\n';
    put_string(line.c_str());
}

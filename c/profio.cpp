// Instrumentation and profile data.
//
// The code and tables generated here are read by the target's run-time
// library (runtime/bbexit.c and runtime/printf.c): a function record per
// function, a call-site record per call, and per unit a header that ties
// together the counts, the location of every counting point, the file
// names and the chain of function records. The run-time library writes the
// counts back in the text form read_profile reads.
#include "c/profio.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "c/backend.h"
#include "c/decl.h"
#include "c/dag.h"
#include "c/diagnostics.h"
#include "c/enode.h"
#include "c/expr.h"
#include "c/initializers.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/output.h"
#include "c/simp.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "host/host.h"

// Holds the compiler's side of four instrumentation options: null checks, call tracing, call
// profiling and point counting. The enable functions create the symbols, and a symbol that is not
// null is itself the mark that its option is on. While functions are compiled, the hooks build
// trees to insert into the code and write data records for the calls and functions. When the unit
// ends, finish_counting writes the tables that those records and the counts need. read_profile
// works the other way, loading earlier counts into per-file lists that function_count and
// block_count search. All of it shares the one Instrumentation object, so the order of calls
// matters.
Instrumentation instrumentation;

void reset_instrumentation() { instrumentation = Instrumentation{}; }

// ---- profile data records (permanent arena) ----

struct ProfilePoint {
    std::uint16_t column;
    std::uint32_t line;
    std::int16_t count;
};

struct CallEdge {
    CallEdge* next;
    const char* caller;
    const char* caller_file;
    std::uint16_t column;
    std::uint32_t line;
    std::int16_t count;
};

struct ProfileFunction {
    ProfileFunction* next;
    const char* name;
    std::uint16_t column;
    std::uint32_t line;
    std::int16_t count;
    CallEdge* callers;
};

struct ProfileFile {
    ProfileFile* next;
    const char* name;
    ProfileFunction* function_list;
    // Indexed by the point's number within a section, not by the points of this file alone. Points
    // of other files therefore leave gaps here.
    ProfilePoint* points;
    std::uint16_t point_capacity;
    std::uint16_t point_length;
};

// Hashes the addresses of the file record and the name, not the characters, so names must be
// interned before they go into a key.
std::size_t FunctionKeyHash::operator()(const FunctionKey& k) const {
    return std::hash<const void*>{}(k.file) * 31 ^ std::hash<const void*>{}(k.name);
}

std::size_t EdgeKeyHash::operator()(const EdgeKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.callee);
    h = h * 31 ^ std::hash<const void*>{}(k.caller);
    h = h * 31 ^ std::hash<const void*>{}(k.caller_file);
    h = h * 31 ^ k.column;
    return h * 31 ^ k.line;
}

namespace {

constexpr int FORMAT_BUFFER_START = 80;
constexpr int COLUMN_LIMIT = 1024;        // columns in a location word
constexpr int FILE_INDEX_LIMIT = 64;      // file indexes in a location word
constexpr int PROFILE_FILE_LIMIT = 64;    // a section names fewer files
constexpr int PROFILE_FILES_LINE = 200;   // the internal error's line
constexpr int UNTRACEABLE_LINE = 545;
constexpr int PROFILE_WORD_LIMIT = 62;    // characters kept of a word
constexpr int FIRST_POINT_CAPACITY = 200;
constexpr std::int16_t COUNT_LIMIT = 32767;
constexpr long long LINE_LIMIT = 0xFFFFFFFF;
constexpr int PROFILE_BLOCK = 4096;
// The counts array of more points would not fit the target's 64 KB, and
// the point numbers would wrap.
constexpr int POINT_LIMIT = 32767;

// A short name for the global object. Being a reference, it stays valid when reset_instrumentation
// assigns a fresh value.
Instrumentation& ins = instrumentation;

// ---- symbols and tables ----

Symbol* make_parameter(Type* type) {
    auto* p = allocate_record<Symbol>(memory.permanent_arena);
    p->type = type;
    return p;
}

// The type of a function returning r with the parameters (t, ...).
Type* variadic_function_type(Type* r, Type* t) {
    // The trailing parameter of type void stands for the "...".
    Symbol* first = make_parameter(t);
    first->next_param = make_parameter(type_system.void_type);
    return function_returning(r, first);
}

Type* char_pointer() { return pointer_to(type_system.char_type); }
Type* unsigned_pointer() { return pointer_to(type_system.unsigned_type); }

// The out-of-line copy of a string constant of the text.
Symbol* string_location(const char* text) {
    return string_constant(text, static_cast<int>(std::strlen(text)))->location;
}

// The 1-based position of a file name in the unit's file table, which
// gains the name when it is new; 0 for no name.
int file_index(const char* name) {
    if (name == nullptr) return 0;
    // One lookup both tests and inserts. The value stored, file_count + 1, is the one the last
    // line returns after raising the count, so the table and the chain of files stay in step.
    auto [where, added] = ins.file_positions.try_emplace(name, ins.file_count + 1);
    if (!added) return where->second;
    auto* file = allocate_record<UnitFile>(memory.permanent_arena);
    file->string = string_location(name);
    if (ins.last_file != nullptr)
        ins.last_file->next = file;
    else
        ins.first_file = file;
    ins.last_file = file;
    return ++ins.file_count;
}

// Column 5 in file 2 gives 5 * 64 + 2 = 322. The remainders keep each part within its own bits, so
// the largest word is 1023 * 64 + 63 = 65535. A file seen for the first time joins the file table
// here, as a side effect.
std::uint16_t location_word(const Coordinate& c) {
    int column = c.column % COLUMN_LIMIT;
    int file = file_index(c.file) % FILE_INDEX_LIMIT;
    return static_cast<std::uint16_t>(column << 6 | file);
}

void define_unsigned(std::uint16_t n) {
    Value v{};
    v.u = n;
    define_constant(SUFFIX_U, v);
}

// Entries are appended in the order of the point numbers, so finish_counting can write them
// straight through. A new block is chained only when the last one is full, and last_points must
// already be set, which enable_point_counting does.
void add_point_location(const Coordinate& c) {
    PointBlock* block = ins.last_points;
    if (block->count == POINT_BLOCK_SIZE) {
        block->next = allocate_record<PointBlock>(memory.permanent_arena);
        block = ins.last_points = block->next;
    }
    block->entries[block->count++] = PointLocation{location_word(c), c.line};
}

// ---- trace formats ----

void append_format(const char* text) {
    // The buffer is checked before each character, the closing zero included, so on return
    // position is below limit and finish_trace can store its zero without a check. Text that
    // exactly fills the first 80 bytes makes the zero grow the buffer to 160.
    FormatBuffer& b = ins.format_buffer;
    for (const char* s = text;; ++s) {
        if (b.position == b.limit) {
            std::ptrdiff_t used = b.position - b.start;
            // A buffer just reset has null for both position and limit, so the first character
            // takes this path as well and gets the starting size.
            std::ptrdiff_t size = b.start == nullptr ? FORMAT_BUFFER_START : 2 * (b.limit - b.start);
            char* bigger = static_cast<char*>(allocate(static_cast<std::size_t>(size), memory.function_arena));
            if (used > 0) std::memcpy(bigger, b.start, static_cast<std::size_t>(used));
            b = FormatBuffer{bigger, bigger + used, bigger + size};
        }
        *b.position = *s;
        if (*s == 0) return;  // the next text overwrites the zero
        ++b.position;
    }
}

bool is_integer_or_enum(Type* t) {
    switch (t->op) {
    case TY_CHAR:
    case TY_SHORT:
    case TY_INT:
    case TY_UNSIGNED:
    case TY_ENUM: return true;
    default: return false;
    }
}

void add_trace_argument(Tree* p) {
    Type* t = unqualified(p->type);
    if (t == type_system.float_type)
        p = cast(p, type_system.double_type);
    else if (is_integer_or_enum(t) && t->size != type_system.int_type->size)
        p = cast(p, promote(t));
    Type* u = unqualified(p->type);
    int s = is_long32(u) ? SUFFIX_L : is_integer_or_enum(u) ? SUFFIX_I : type_suffix(p->type);
    ins.trace_arguments = make_tree(static_cast<Op>(GEN_ARG + s), p->type, p, ins.trace_arguments);
}

void format_value(Tree* p, int depth);

// A member without a name (an unnamed substructure) is reached by its
// offset, and shown as its value alone. A bit-field is shown as declared:
// an unsigned one in hexadecimal, though its value is an int.
Tree* member_value(Tree* p, Field* m) {
    if (m->name != nullptr) {
        Tree* v = field_tree(address_of(p), m->name);
        return v->op == BITFIELD ? retype(v, m->type) : v;
    }
    Tree* offset = const_tree(static_cast<std::int16_t>(m->offset), type_system.int_type);
    return rvalue(simplify(ADD_P, pointer_to(m->type), address_of(p), offset));
}

// A structure with int members a and b adds its type in parentheses and then "{a=%d,b=%d}".
// Members go one level deeper, which lets arrays inside a structure be shown in full.
void format_struct(Tree* p, Type* t, int depth) {
    append_format("(");
    append_format(declaration_text(t, ""));
    append_format("){");
    for (Field* m = t->symbol->fields; m != nullptr; m = m->next) {
        if (m->name != nullptr) {
            append_format(m->name);
            append_format("=");
        }
        format_value(member_value(p, m), depth + 1);
        if (m->next != nullptr) append_format(",");
    }
    append_format("}");
}

void format_array(Tree* p, Type* t, int depth) {
    Type* element = t->operand;
    // At the outermost level an array is shown by its type alone. The size test also keeps the
    // division below away from zero.
    if (depth == 0 || element->size <= 0) {
        append_format(declaration_text(t, ""));
        return;
    }
    p = decay(p);
    append_format("{");
    // With 2-byte ints a 6-byte array has 3 elements and gives "{%d,%d,%d}", each with an argument
    // of its own.
    int count = t->size / element->size;
    for (int i = 0; i < count; ++i) {
        Tree* e = add_tree(GEN_ADD, p, const_tree(static_cast<std::int16_t>(i), type_system.int_type));
        Type* points_to = unqualified(e->type)->operand;
        // An element that is itself an array is not loaded. Its address is given the array type,
        // so that the nested format_array can decay it again.
        if (points_to != nullptr && is_array(points_to))
            e = retype(e, points_to);
        else
            e = rvalue(e);
        if (i > 0) append_format(",");
        format_value(e, depth + 1);
    }
    append_format("}");
}

void format_pointer(Tree* p, Type* t) {
    // A pointer to char adds two conversions and two arguments: the address, then the string.
    if (unqualified(t->operand) == type_system.char_type) {
        append_format("0x%x");
        add_trace_argument(p);
        append_format(" \"%s\"");
        if (ins.null_text == nullptr) ins.null_text = string_constant(intern_cstring("(null)"), 6);
        // The choice is made when the traced program runs: a null pointer passes the text "(null)"
        // in place of the string, so "%s" does not read through it. The constant is made once and
        // kept in null_text.
        add_trace_argument(cond_tree(p, p, decay(identifier_tree(ins.null_text->location))));
        return;
    }
    append_format("(");
    append_format(declaration_text(t, ""));
    append_format(")0x%x");
    add_trace_argument(p);
}

// Appends the conversion that shows p and adds the arguments it needs;
// depth counts the member and element levels.
void format_value(Tree* p, int depth) {
    Type* t = unqualified(p->type);
    switch (t->op) {
    case TY_FLOAT:
    case TY_DOUBLE:
        append_format("%g");
        add_trace_argument(p);
        return;
    case TY_CHAR:
        append_format("'\\x%2x'");
        add_trace_argument(p);
        return;
    case TY_SHORT:
    case TY_INT:
    case TY_UNSIGNED:
    case TY_ENUM:
        if (is_long32(t))
            append_format(t->op == TY_UNSIGNED ? "0x%lx" : "%ld");
        else
            append_format(t->op == TY_UNSIGNED || t == type_system.unsigned_short_type ? "0x%x" : "%d");
        add_trace_argument(p);
        return;
    case TY_POINTER: format_pointer(p, t); return;
    case TY_STRUCT: format_struct(p, t, depth); return;
    case TY_UNION:
        append_format("(");
        append_format(declaration_text(t, ""));
        append_format("){...}");
        return;
    case TY_ARRAY: format_array(p, t, depth); return;
    default: assertion_failure("main", UNTRACEABLE_LINE);
    }
}

// Turns the collected format and arguments into a call of the trace function and hands it to walk.
// Something must have been appended before, since the first line writes through position.
void finish_trace() {
    FormatBuffer& b = ins.format_buffer;
    *b.position = 0;
    const char* text = intern(b.start, static_cast<int>(b.position - b.start));
    Symbol* s = string_constant(text, static_cast<int>(b.position - b.start));
    Tree* format = make_tree(ARG_P, char_pointer(), decay(identifier_tree(s->location)), nullptr);
    if (ins.trace_arguments == nullptr) {
        ins.trace_arguments = format;
    } else {
        // The list runs from last argument to first, so the format, which is the first parameter,
        // belongs at its tail.
        Tree* last = ins.trace_arguments;
        while (last->kids[1] != nullptr) last = last->kids[1];
        last->kids[1] = format;
    }
    Symbol* f = ins.trace_function;
    walk(call_tree(identifier_tree(f), return_type(f->type), ins.trace_arguments), 0, 0);
    // The old buffer came from the function arena. Forgetting it makes the next trace allocate its
    // own instead of writing to memory of an earlier function.
    ins.format_buffer = FormatBuffer{};
    ins.trace_arguments = nullptr;
}

// ---- reading profile data ----

// The profile text, read through a block buffer of its own: a profile
// line is data, never a control line of the source reader.
struct ProfileReader {
    host::File file;
    unsigned char buffer[PROFILE_BLOCK];
    // Bytes in buffer and the next one to hand out. The two being equal means the block is used
    // up.
    long length = 0;
    long position = 0;
    bool ended = false;
    // Closed however the reading ends, an internal error included.
    ~ProfileReader() { host::close(file); }
};

// Returns the next byte without taking it, or -1 at the end. The buffer holds unsigned characters,
// so byte 255 is not mistaken for the end. A read that yields nothing or fails sets ended, and the
// file is not read again.
int peek(ProfileReader& r) {
    if (r.position == r.length && !r.ended) {
        r.length = host::read(r.file, r.buffer, sizeof r.buffer);
        r.position = 0;
        if (r.length <= 0) {
            r.length = 0;
            r.ended = true;
        }
    }
    return r.position < r.length ? r.buffer[r.position] : -1;
}

void consume(ProfileReader& r) {
    if (peek(r) >= 0) ++r.position;
}

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// A decimal number up to `limit`, or -1 for none (a number beyond it is
// no valid count, index or line either). The character after it is consumed.
long long read_number(ProfileReader& r, long long limit = COUNT_LIMIT) {
    while (is_blank(peek(r))) consume(r);
    int c = peek(r);
    if (!is_digit(c)) {
        consume(r);
        return -1;
    }
    long long value = 0;
    bool too_big = false;
    for (; is_digit(c); c = peek(r)) {
        value = value * 10 + (c - '0');
        if (value > limit) {
            too_big = true;
            value = 0;
        }
        consume(r);
    }
    consume(r);
    return too_big ? -1 : value;
}

// The characters up to a blank or the end, of which 62 are kept; the
// blank is consumed. Null when there are none.
const char* read_word(ProfileReader& r) {
    // Leading blanks are not skipped, unlike in read_number. This works because each reader takes
    // the one separator after its field; a second blank would give an empty word, and so null. The
    // text has no closing zero, so intern is given its length.
    char text[PROFILE_WORD_LIMIT];
    int n = 0;
    for (int c = peek(r); c >= 0 && !is_blank(c); c = peek(r)) {
        if (n < PROFILE_WORD_LIMIT) text[n++] = static_cast<char>(c);
        consume(r);
    }
    consume(r);
    return n == 0 ? nullptr : intern(text, n);
}

// The sum is made in int and then limited: 30000 + 5000 gives 32767 instead of wrapping to a
// negative count.
std::int16_t add_counts(std::int16_t a, int b) { return static_cast<std::int16_t>(std::min<int>(a + b, COUNT_LIMIT)); }

ProfileFile* find_profile_file(const char* name) {
    auto found = ins.files_by_name.find(name);
    return found == ins.files_by_name.end() ? nullptr : found->second;
}

ProfileFile* profile_file(const char* name) {
    // The lookup creates an empty slot for a new name, and the reference lets the last line fill
    // that slot without a second search. Names from read_word are interned, so a file named in
    // several sections gets one record.
    ProfileFile*& found = ins.files_by_name[name];
    if (found != nullptr) return found;
    auto* f = allocate_record<ProfileFile>(memory.permanent_arena);
    f->name = name;
    f->next = ins.profile_files;
    ins.profile_files = f;
    return found = f;
}

bool precedes(std::uint32_t line_a, std::uint16_t column_a, std::uint32_t line_b, std::uint16_t column_b) {
    return line_a < line_b || (line_a == line_b && column_a < column_b);
}

// Found by name, or made and placed by line, then column.
ProfileFunction* profile_function(ProfileFile* file, const char* name, std::uint16_t column, std::uint32_t line) {
    ProfileFunction*& found = ins.functions[FunctionKey{file, name}];
    if (found != nullptr) return found;
    auto* f = allocate_record<ProfileFunction>(memory.permanent_arena);
    *f = ProfileFunction{nullptr, name, column, line, 0, nullptr};
    ProfileFunction** link = &file->function_list;
    while (*link != nullptr && !precedes(line, column, (*link)->line, (*link)->column)) link = &(*link)->next;
    f->next = *link;
    *link = f;
    return found = f;
}

// Edges are separate for each call site: two calls of one function from the same caller at
// different columns get two records.
CallEdge* call_edge(ProfileFunction* callee, const EdgeKey& key) {
    CallEdge*& found = ins.edges[key];
    if (found != nullptr) return found;
    auto* e = allocate_record<CallEdge>(memory.permanent_arena);
    *e = CallEdge{callee->callers, key.caller, key.caller_file, key.column, key.line, 0};
    callee->callers = e;
    return found = e;
}

void set_point(ProfileFile* file, int i, int column, std::uint32_t line, int count) {
    if (i >= file->point_capacity) {
        int capacity = file->point_capacity == 0 && i < FIRST_POINT_CAPACITY ? FIRST_POINT_CAPACITY : 2 * i;
        auto* points = allocate_array<ProfilePoint>(static_cast<std::size_t>(capacity), memory.permanent_arena);
        if (file->point_capacity > 0) std::copy(file->points, file->points + file->point_capacity, points);
        file->points = points;
        file->point_capacity = static_cast<std::uint16_t>(capacity);
    }
    ProfilePoint& p = file->points[i];
    p.column = static_cast<std::uint16_t>(column);
    p.line = line;
    p.count = add_counts(p.count, count);
    if (i + 1 > file->point_length) file->point_length = static_cast<std::uint16_t>(i + 1);
}

// The files of a section, numbered from 1.
struct SectionFiles {
    ProfileFile* by_index[PROFILE_FILE_LIMIT];
    int count;
};

// A file index of a section: from 1 to the number of its files. An index
// beyond them names nothing, and makes the section malformed like an index
// below 1.
ProfileFile* section_file(const SectionFiles& files, int index) {
    return index >= 1 && index <= files.count ? files.by_index[index - 1] : nullptr;
}

bool read_function_record(ProfileReader& r, const SectionFiles& files) {
    const char* name = read_word(r);
    long long index = read_number(r);
    long long column = read_number(r);
    long long line = read_number(r, LINE_LIMIT);
    long long count = read_number(r);
    const char* caller = read_word(r);
    const char* caller_file = read_word(r);
    long long caller_column = read_number(r);
    long long caller_line = read_number(r, LINE_LIMIT);
    ProfileFile* file = section_file(files, static_cast<int>(index));
    if (name == nullptr || caller == nullptr || caller_file == nullptr || file == nullptr) return false;
    if (column < 0 || line < 0 || count < 0 || caller_column < 0 || caller_line < 0) return false;
    ProfileFunction* f = profile_function(file, name, static_cast<std::uint16_t>(column), static_cast<std::uint32_t>(line));
    f->count = add_counts(f->count, static_cast<int>(count));
    if (caller[0] != '?') {
        EdgeKey key{f, caller, caller_file, static_cast<std::uint16_t>(caller_column), static_cast<std::uint32_t>(caller_line)};
        CallEdge* e = call_edge(f, key);
        e->count = add_counts(e->count, static_cast<int>(count));
    }
    return true;
}

bool read_point_record(ProfileReader& r, const SectionFiles& files, int i) {
    long long index = read_number(r);
    long long column = read_number(r);
    long long line = read_number(r, LINE_LIMIT);
    long long count = read_number(r);
    if (index < 0 || column < 0 || line < 0 || count < 0) return false;
    if (index == 0) return true;  // a point of no file
    ProfileFile* file = section_file(files, static_cast<int>(index));
    if (file == nullptr) return false;
    set_point(file, i, static_cast<int>(column), static_cast<std::uint32_t>(line), static_cast<int>(count));
    return true;
}

// 1 after a section, 0 at the normal end of the data, -1 when malformed.
int read_profile_section(ProfileReader& r) {
    // Reads in order the file names, the function records and the point records, each group
    // preceded by its count. At the end of the text read_number gives -1 in place of a file count,
    // which is the normal stop.
    SectionFiles files{};
    files.count = read_number(r);
    if (files.count < 0) return 0;
    // by_index has 64 places and the index in a location word stops at 63, so a section may name
    // at most 63 files.
    if (files.count >= PROFILE_FILE_LIMIT) assertion_failure("profio", PROFILE_FILES_LINE);
    for (int i = 0; i < files.count; ++i) {
        const char* name = read_word(r);
        if (name == nullptr) return -1;
        files.by_index[i] = profile_file(name);
    }
    int functions = read_number(r);
    if (functions < 0) return -1;
    for (int i = 0; i < functions; ++i)
        if (!read_function_record(r, files)) return -1;
    int points = read_number(r);
    if (points < 0) return -1;
    for (int i = 0; i < points; ++i)
        if (!read_point_record(r, files, i)) return -1;
    return 1;
}

bool point_precedes(const ProfilePoint& a, const ProfilePoint& b) { return precedes(a.line, a.column, b.line, b.column); }

ProfileFile* cached_file(ProfileFile*& cache, const char* name) {
    // Names are compared by address, so callers must pass interned ones. When the file has no data
    // the cache becomes null, and the next call searches again.
    if (cache == nullptr || cache->name != name) cache = find_profile_file(name);
    return cache;
}

}  // namespace

// ---- the options ----

void enable_null_checks() {
    if (ins.null_check_symbol == nullptr)
        ins.null_check_symbol = make_symbol(KW_EXTERN, "_YYnull", variadic_function_type(type_system.void_type, char_pointer()));
    ins.null_check_symbol->storage_class = KW_STATIC;
}

void enable_tracing(const char* function_name) {
    if (ins.trace_function != nullptr) return;  // the first name stays
    ins.trace_function = make_symbol(KW_STATIC, function_name, variadic_function_type(type_system.void_type, char_pointer()));
    ins.trace_function->storage_class = KW_EXTERN;
    define_symbol(ins.trace_function);
}

void enable_call_profiling() {
    // Only the symbol is made here, with no length yet; finish_counting writes its contents. Code
    // compiled in between can already refer to it.
    if (ins.profile_header == nullptr)
        ins.profile_header = generated_symbol(KW_STATIC, array_of(type_system.unsigned_type, 0, 0), SCOPE_GLOBAL);
}

void enable_point_counting() {
    if (ins.point_counts != nullptr) return;
    // The header comes along because the run-time library finds the counts through it.
    enable_call_profiling();
    ins.point_counts = generated_symbol(KW_STATIC, array_of(type_system.unsigned_type, 0, 0), SCOPE_GLOBAL);
    ins.first_points = ins.last_points = allocate_record<PointBlock>(memory.permanent_arena);
}

int read_profile(const char* file_name) {
    // The reader contains the whole 4096-byte block, so it is kept on the heap and not on the
    // stack.
    auto reader = std::make_unique<ProfileReader>();
    if (!host::open_read(reader->file, file_name, host::Mode::text)) return 0;
    int result;
    do {
        result = read_profile_section(*reader);
    } while (result == 1);
    if (result < 0) return -1;
    // Sorting has to wait until every section is read, since set_point finds entries by number.
    // block_count depends on this order for its binary search.
    for (ProfileFile* f = ins.profile_files; f != nullptr; f = f->next)
        std::sort(f->points, f->points + f->point_length, point_precedes);
    return 1;
}

void name_early_symbols() {
    // The trace function is not in this list because enable_tracing defines its symbol itself.
    for (Symbol* p : {ins.profile_header, ins.point_counts, ins.null_check_symbol})
        if (p != nullptr) define_symbol(p);
}

bool null_checks_on() { return ins.null_check_symbol != nullptr; }
bool tracing_on() { return ins.trace_function != nullptr; }
bool call_profiling_on() { return ins.profile_header != nullptr; }
bool point_counting_on() { return ins.point_counts != nullptr; }

// ---- hooks ----

Tree* count_point(const Coordinate& where) {
    // Numbers run from 0 to 32766, so each fits the signed 16-bit constant used as index. Past the
    // limit neither a number nor a location is used, and the warning comes only once.
    if (ins.point_counter == POINT_LIMIT) {
        if (!ins.points_exhausted) report_warning("more than %d counting points: the rest are not counted\n", POINT_LIMIT);
        ins.points_exhausted = true;
        return nullptr;
    }
    std::uint16_t k = ins.point_counter++;
    Tree* element = add_tree(GEN_ADD, decay(identifier_tree(ins.point_counts)), const_tree(static_cast<std::int16_t>(k), type_system.int_type));
    Tree* tree = increment_tree('+', rvalue(element), const_tree(1, type_system.int_type));
    // Exactly one location is added for each number taken, so location k belongs to count k.
    add_point_location(where);
    return tree;
}

Tree* null_pointer_call() {
    // The line as text: the target's int has 16 bits, a line 32.
    std::string line = std::to_string(input.line_number);
    Tree* text = decay(identifier_tree(string_location(intern(line.data(), static_cast<int>(line.size())))));
    Tree* argument = make_tree(ARG_P, char_pointer(), text, nullptr);
    return call_tree(identifier_tree(ins.null_check_symbol), type_system.void_type, argument);
}

// Writes a constant record for the call, made of the file name, the name of the calling function
// and the location word, and returns an assignment that points _caller at it. Since the assignment
// runs before the call, the called function can tell where it was called from.
Tree* call_site_hook(const Coordinate& where) {
    Symbol* function = function_state.current_function;
    if (function == nullptr) return nullptr;  // a call in sizeof outside any function
    Symbol* r = generated_symbol(KW_STATIC, array_of(type_system.void_pointer_type, 0, 0), SCOPE_GLOBAL);
    place_global(r, SEGMENT_CONSTANTS);
    define_pointer(where.file != nullptr ? string_location(where.file) : nullptr);
    define_pointer(string_location(function->name));
    define_unsigned(location_word(where));
    if (ins.caller_symbol == nullptr)
        ins.caller_symbol = make_symbol(KW_EXTERN, "_caller", pointer_to(type_system.void_pointer_type));
    return assign_to_symbol(ins.caller_symbol, identifier_tree(r));
}

Tree* entry_profile_call() {
    // Each function gets a new record symbol here. exit_profile_call and write_function_record use
    // the same one, so this must run first for the function.
    ins.function_record = generated_symbol(KW_STATIC, array_of(type_system.void_pointer_type, 4, 0), SCOPE_GLOBAL);
    if (ins.prologue_symbol == nullptr)
        ins.prologue_symbol = make_symbol(KW_EXTERN, "_prologue", variadic_function_type(type_system.int_type, type_system.void_pointer_type));
    Tree* record = make_tree(ARG_P, unsigned_pointer(), identifier_tree(ins.function_record), nullptr);
    // The header is chained ahead of the record. Argument lists run from last to first, so the
    // record is the first argument.
    Tree* arguments = make_tree(ARG_P, unsigned_pointer(), identifier_tree(ins.profile_header), record);
    return call_tree(identifier_tree(ins.prologue_symbol), return_type(ins.prologue_symbol->type), arguments);
}

Tree* exit_profile_call() {
    if (ins.epilogue_symbol == nullptr)
        ins.epilogue_symbol = make_symbol(KW_EXTERN, "_epilogue", variadic_function_type(type_system.int_type, type_system.void_pointer_type));
    Tree* record = make_tree(ARG_P, unsigned_pointer(), identifier_tree(ins.function_record), nullptr);
    return call_tree(identifier_tree(ins.epilogue_symbol), return_type(ins.epilogue_symbol->type), record);
}

// For a function f with int parameters a and b the format becomes "f#%d(a=%d,b=%d) called" and a
// newline. The params array ends with a null pointer.
void trace_entry(Symbol* function, Symbol** params) {
    // The counter is static data, one for each traced function. The number of this call is copied
    // to a local variable, so that trace_return shows the same number even after f has called
    // itself.
    Symbol* counter = generated_symbol(KW_STATIC, type_system.int_type, SCOPE_GLOBAL);
    place_global(counter, SEGMENT_BSS);
    reserve_space(type_system.int_type->size);
    ins.call_number_local = generated_symbol(KW_AUTO, type_system.int_type, 0);
    add_local(ins.call_number_local);
    append_format(function->name);
    append_format("#");
    Tree* next_number = increment_tree(TK_INC, identifier_tree(counter), const_tree(1, type_system.int_type));
    // Formatting the assignment itself lets one tree advance the counter, save the number and pass
    // it to the trace function.
    format_value(assign_to_symbol(ins.call_number_local, next_number), 0);
    append_format("(");
    for (int i = 0; params[i] != nullptr; ++i) {
        if (i > 0) append_format(",");
        append_format(params[i]->name != nullptr ? params[i]->name : "");
        append_format("=");
        format_value(identifier_tree(params[i]), 0);
    }
    if (is_variadic(function->type)) append_format(",...");
    append_format(") called\n");
    finish_trace();
}

void trace_return(Symbol* function, Symbol* value) {
    append_format(function->name);
    append_format("#");
    format_value(identifier_tree(ins.call_number_local), 0);
    append_format(" returned");
    // A function returning void, or a return without a value, ends the message after "returned".
    if (unqualified(return_type(function->type)) != type_system.void_type && value != nullptr) {
        append_format(" ");
        format_value(identifier_tree(value), 0);
    }
    append_format("\n");
    finish_trace();
}

void write_function_record(const char* name, const Coordinate& where) {
    place_global(ins.function_record, SEGMENT_DATA);
    // Each record points to the one before it. After functions f, g and h the chain runs h, g, f,
    // and finish_counting puts its start, h, into the header. The four words written match the
    // array length given in entry_profile_call.
    define_pointer(ins.previous_function_record);
    define_pointer(nullptr);
    define_pointer(string_location(name));
    define_unsigned(location_word(where));
    ins.previous_function_record = ins.function_record;
}

// ---- profile data ----

int function_count(const char* name, const char* file) {
    ProfileFile* f = cached_file(ins.function_cache, file);
    if (f == nullptr) return -1;
    auto found = ins.functions.find(FunctionKey{f, name});
    return found == ins.functions.end() ? -1 : found->second->count;
}

int block_count(const char* file, std::uint16_t column, std::uint32_t line) {
    ProfileFile* f = cached_file(ins.block_cache, file);
    if (f == nullptr) return -1;
    ProfilePoint key{column, line, 0};
    ProfilePoint* end = f->points + f->point_length;
    ProfilePoint* p = std::lower_bound(f->points, end, key, point_precedes);
    return p != end && p->line == line && p->column == column ? p->count : -1;
}

// ---- the end of the unit ----

void finish_counting(std::uint16_t points) {
    if (ins.point_counts == nullptr && ins.profile_header == nullptr) return;
    int n = points;
    if (ins.point_counts != nullptr) {
        if (n < 1) n = 1;
        place_global(ins.point_counts, SEGMENT_BSS);
        reserve_space(2 * n);
    }
    Symbol* files = generated_symbol(KW_STATIC, array_of(char_pointer(), 1, 0), SCOPE_GLOBAL);
    place_global(files, SEGMENT_CONSTANTS);
    for (UnitFile* f = ins.first_file; f != nullptr; f = f->next) define_pointer(f->string);
    define_pointer(nullptr);

    Symbol* coordinates = generated_symbol(KW_STATIC, array_of(type_system.unsigned_type, n, 0), SCOPE_GLOBAL);
    place_global(coordinates, SEGMENT_CONSTANTS);
    int written = 0;
    for (PointBlock* b = ins.first_points; b != nullptr; b = b->next)
        for (int i = 0; i < b->count; ++i, ++written) define_unsigned(b->entries[i].word);
    if (written < n) reserve_space(2 * (n - written));
    define_pointer(nullptr);

    // The lines of the points, which the location words cannot hold: the
    // run-time library writes them into the profile data. A line has 32
    // bits, two words of the target, the high one first.
    Symbol* lines = nullptr;
    if (n > 0) {
        lines = generated_symbol(KW_STATIC, array_of(type_system.unsigned_type, 2 * n, 0), SCOPE_GLOBAL);
        place_global(lines, SEGMENT_CONSTANTS);
        for (PointBlock* b = ins.first_points; b != nullptr; b = b->next)
            for (int i = 0; i < b->count; ++i) {
                define_unsigned(static_cast<std::uint16_t>(b->entries[i].line >> 16));
                define_unsigned(static_cast<std::uint16_t>(b->entries[i].line));
            }
        if (written < n) reserve_space(4 * (n - written));
    }

    place_global(ins.profile_header, SEGMENT_DATA);
    define_pointer(nullptr);
    define_unsigned(static_cast<std::uint16_t>(n));
    define_pointer(ins.point_counts);
    define_pointer(coordinates);
    define_pointer(files);
    define_pointer(ins.previous_function_record);
    define_pointer(lines);
    ins.profile_header = nullptr;
    ins.point_counts = nullptr;
}

namespace {

// Generated text is read in one block: a file name too long for it is cut
// to its end, which names the file best.
constexpr std::size_t FILE_NAME_TEXT_LIMIT = 1024;

// The file name as the text of a C string literal.
std::string quoted_file_name(const char* name) {
    std::string_view whole = name != nullptr ? name : "";
    // The cut is made before the escapes are added, so it cannot split a backslash from the
    // character it protects. The escaped text may be up to twice the limit.
    if (whole.size() > FILE_NAME_TEXT_LIMIT) whole.remove_prefix(whole.size() - FILE_NAME_TEXT_LIMIT);
    std::string text;
    for (char c : whole) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

constexpr const char* NULL_CHECK_FUNCTION =
    "static void _YYnull(char *line,...) {\n\tchar buf[200];\n"
    "\tsprintf(buf, \"null pointer dereferenced @%s:%s\\n\", _YYfile, line);\n"
    "\twrite(2, buf, strlen(buf));\n\tabort();\n}\n";

}  // namespace

void finish_null_checks() {
    Symbol* p = ins.null_check_symbol;
    if (p == nullptr) return;
    // Whether the unit called it: the weighted count of many calls in
    // loops wraps in 16 bits, and may read as no use at all.
    if (!(p->flags & SYM_USED)) {
        p->ref_count = 1000;
        return;
    }
    // Applies to the text compiled below, which calls sprintf, write, strlen and abort without
    // declaring them. The level is not restored here.
    options.ansi_level = 0;
    // The generated text now defines the function under this same symbol, so the symbol must not
    // count as already defined.
    p->flags &= static_cast<std::uint8_t>(~SYM_DEFINED);
    ins.null_check_symbol = nullptr;  // the function itself is not checked
    std::string name = quoted_file_name(input.current_file);
    // This comes first because the function refers to _YYfile.
    compile_text(format_string("static char *_YYfile = \"%s\";\n", name.c_str()));
    compile_text(NULL_CHECK_FUNCTION);
}

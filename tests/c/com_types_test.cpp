// Types: sizes, the unique type table, equality, composite types, members
// and types as text.
#include <string>
#include <vector>

#include "c/diagnostics.h"
#include "c/main.h"
#include "c/strings.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"
#include "com_support.h"

namespace {

// Formats through the %t conversion of format_string, so a comparison with text_of checks that
// conversion as well as the type behind it. Comparing type pointers checks identity instead, and
// the tests use both.
std::string text_of(Type* t) { return format_string("%t", t); }

// Builds a complete struct by hand, with its members end to end and no padding: each offset is the
// sum of the sizes before it. For an int and then a struct of 3 bytes the offsets are 0 and 2 and
// the size is 5. A null tag makes a struct without a tag, a null name an unnamed member.
Type* struct_with(const char* tag, std::initializer_list<std::pair<const char*, Type*>> members) {
    Type* s = new_struct(TY_STRUCT, tag ? intern_cstring(tag) : nullptr);
    int offset = 0;
    for (const auto& [name, type] : members) {
        // The new member is entered in the list of s, so the order of the initializer list is the
        // order of the members.
        Field* f = new_field(name ? intern_cstring(name) : nullptr, s, type);
        f->offset = static_cast<std::uint16_t>(offset);
        offset += type->size;
    }
    s->size = static_cast<std::int16_t>(offset);
    s->align = 1;
    // A struct finished here prints as `struct done_tag', while one straight from new_struct
    // prints as `incomplete struct printed_tag defined at s.c:9'.
    s->symbol->flags |= SYM_DEFINED;
    return s;
}

using ComTypes = ComTest;

TEST_F(ComTypes, ElementaryTypesHaveTheTargetSizes) {
    // One row per type. The name is both the text the type must print as and the label of a failed
    // check.
    struct Expected {
        Type* type;
        int size, align, suffix;
        const char* name;
    };
    // long has the size and suffix of int, and double and long double have the size of float.
    // These pairs differ in their text or suffix, so a row checks all four properties together.
    const Expected table[] = {
        {type_system.char_type, 1, 1, SUFFIX_B, "char"},
        {type_system.unsigned_char_type, 1, 1, SUFFIX_B, "unsigned char"},
        {type_system.short_type, 2, 2, SUFFIX_W, "short"},
        {type_system.unsigned_short_type, 2, 2, SUFFIX_W, "unsigned short int"},
        {type_system.int_type, 2, 2, SUFFIX_I, "int"},
        {type_system.long_type, 2, 2, SUFFIX_I, "long int"},
        {type_system.unsigned_long_type, 2, 2, SUFFIX_U, "unsigned long int"},
        {type_system.float_type, 4, 2, SUFFIX_F, "float"},
        {type_system.double_type, 4, 2, SUFFIX_D, "double"},
        {type_system.long_double_type, 4, 2, SUFFIX_D, "long double"},
        {type_system.void_type, 0, 0, SUFFIX_V, "void"},
        {type_system.void_pointer_type, 2, 2, SUFFIX_P, "pointer to void"},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(e.type->size, e.size) << e.name;
        EXPECT_EQ(e.type->align, e.align) << e.name;
        EXPECT_EQ(type_suffix(e.type), e.suffix) << e.name;
        EXPECT_EQ(text_of(e.type), e.name);
    }
    EXPECT_TRUE(type_system.double_type->symbol->flags & SYM_ADDRESSED);
    EXPECT_FALSE(type_system.int_type->symbol->flags & SYM_ADDRESSED);
    // A qualifier does not hide the suffix of the type under it, an enum without a representation
    // counts as int, and an array is a block whatever its elements are.
    EXPECT_EQ(type_suffix(qualify(TY_CONST, pointer_to(type_system.int_type))), SUFFIX_P);
    EXPECT_EQ(type_suffix(new_struct(TY_ENUM, nullptr)), SUFFIX_I);
    EXPECT_EQ(type_suffix(array_of(type_system.int_type, 3, 0)), SUFFIX_BLK);
    // unsigned long int has SUFFIX_U too, so the suffix alone does not decide the entry: it must
    // be the plain unsigned type.
    EXPECT_EQ(symbols.type_by_suffix[SUFFIX_U], type_system.unsigned_type);
}

TEST_F(ComTypes, EqualTypesAreOneRecordExceptOpenArrays) {
    // EXPECT_EQ compares the pointers here, so two calls with equal arguments must return the same
    // record, not merely an equal one.
    EXPECT_EQ(pointer_to(type_system.int_type), pointer_to(type_system.int_type));
    EXPECT_EQ(array_of(type_system.int_type, 4, 0), array_of(type_system.int_type, 4, 0));
    // Zero elements make an open array. Two calls give two records, so a change to one does not
    // reach the other.
    EXPECT_NE(array_of(type_system.int_type, 0, 0), array_of(type_system.int_type, 0, 0));
    EXPECT_EQ(array_of(type_system.int_type, 4, 0)->size, 8);
    EXPECT_EQ(qualify(TY_CONST, type_system.int_type), qualify(TY_CONST, type_system.int_type));
}

TEST_F(ComTypes, Qualifiers) {
    Type* ci = qualify(TY_CONST, type_system.int_type);
    // Qualifiers do not stack: adding volatile to const int gives one record with the combined
    // operator, whose operand is int itself and not the const int it was made from.
    EXPECT_EQ(qualify(TY_VOLATILE, ci)->op, TY_CONST_VOLATILE);
    EXPECT_EQ(qualify(TY_VOLATILE, ci)->operand, type_system.int_type);
    // A repeated qualifier is reported and the type comes back unchanged. The inner check sits in
    // the lambda because the result and the message come from the same call.
    std::string out = stderr_of([&] { EXPECT_EQ(qualify(TY_CONST, ci), ci); });
    EXPECT_EQ(out, "0: illegal type `const const int'\n");
    // C has no qualified arrays, so the qualifier moves to the elements: the result is still an
    // array, and its operand is the shared record for const int.
    Type* a = qualify(TY_CONST, array_of(type_system.int_type, 3, 0));
    EXPECT_EQ(a->op, TY_ARRAY);
    EXPECT_EQ(a->operand, ci);
    Type* f = function_returning(type_system.int_type, nullptr);
    out = stderr_of([&] { EXPECT_EQ(qualify(TY_CONST, f), f); });
    EXPECT_EQ(out, "0: warning: qualified function type ignored\n");
}

TEST_F(ComTypes, Equality) {
    // In a parameter list void has two meanings: alone it says that there are no parameters, and
    // after others, as in f_vararg below, it stands for the ellipsis. A null list means a function
    // declared without a prototype.
    Type* f_void = function_returning(type_system.int_type, parameters({type_system.void_type}));
    Type* f_old = function_returning(type_system.int_type, nullptr);
    Type* f_char = function_returning(type_system.int_type, parameters({type_system.char_type}));
    Type* f_float = function_returning(type_system.int_type, parameters({type_system.float_type}));
    Type* f_int = function_returning(type_system.int_type, parameters({type_system.int_type}));
    Type* f_int2 = function_returning(type_system.int_type, parameters({type_system.int_type}));
    Type* f_vararg =
        function_returning(type_system.int_type, parameters({type_system.int_type, type_system.void_type}));
    EXPECT_TRUE(types_equal(f_void, f_old));
    // A call without a prototype promotes char to int and float to double, so a prototype with
    // either of them cannot match the old style. An int parameter is not changed by promotion and
    // does match, but a variable argument list does not.
    EXPECT_FALSE(types_equal(f_char, f_old));
    EXPECT_FALSE(types_equal(f_float, f_old));
    EXPECT_TRUE(types_equal(f_int, f_old));
    // Separate parameter lists give separate records, so this equality has to come from comparing
    // the parameters and not from finding the same pointer.
    EXPECT_TRUE(types_equal(f_int, f_int2));
    EXPECT_FALSE(types_equal(f_int, f_void));
    EXPECT_FALSE(types_equal(f_vararg, f_old));
    EXPECT_TRUE(is_variadic(f_vararg));
    EXPECT_FALSE(is_variadic(f_void));
    // Equal size and suffix are not enough: long and int stay distinct types although both have 2
    // bytes and SUFFIX_I.
    EXPECT_FALSE(types_equal(type_system.long_type, type_system.int_type));
    EXPECT_FALSE(types_equal(type_system.unsigned_long_type, type_system.unsigned_type));
    // An open array matches an array of known length, but two known lengths must agree.
    EXPECT_TRUE(types_equal(array_of(type_system.int_type, 0, 0), array_of(type_system.int_type, 5, 0)));
    EXPECT_FALSE(types_equal(array_of(type_system.int_type, 4, 0), array_of(type_system.int_type, 5, 0)));
    EXPECT_TRUE(types_equal(pointer_to(qualify(TY_CONST, type_system.int_type)),
                            pointer_to(qualify(TY_CONST, type_system.int_type))));
    EXPECT_FALSE(types_equal(pointer_to(qualify(TY_CONST, type_system.int_type)), pointer_to(type_system.int_type)));
}

TEST_F(ComTypes, CompositeTypes) {
    Type* open = array_of(type_system.int_type, 0, 0);
    Type* five = array_of(type_system.int_type, 5, 0);
    // The known length wins from either side, and the result is the existing record rather than a
    // copy.
    EXPECT_EQ(composite_type(open, five), five);
    EXPECT_EQ(composite_type(five, open), five);
    Type* old = pointer_to(function_returning(type_system.int_type, nullptr));
    Type* proto = pointer_to(function_returning(type_system.int_type, parameters({type_system.int_type})));
    // The prototype wins over the old style also below a pointer. Since pointers to one type share
    // a record, the result can be compared with proto directly.
    EXPECT_EQ(composite_type(old, proto), proto);
    // Two arrays of one known size whose elements differ but are compatible
    // keep that size.
    Type* both = composite_type(array_of(old, 5, 0), array_of(proto, 5, 0));
    ASSERT_NE(both, nullptr);
    // Five pointers of 2 bytes each.
    EXPECT_EQ(both->size, 10);
    EXPECT_EQ(both->operand, proto);
    // Incompatible types have no composite, and a null result says so. Callers must test for it
    // before using the type.
    EXPECT_EQ(composite_type(type_system.int_type, type_system.long_type), nullptr);
    Type* a = function_returning(type_system.int_type, parameters({open}));
    Type* b = function_returning(type_system.int_type, parameters({five}));
    Type* c = composite_type(a, b);
    ASSERT_NE(c, nullptr);
    // The symbol of a function type leads to its first parameter. The parameters are combined one
    // by one, so open and five give five here.
    EXPECT_EQ(c->symbol->type, five);
    // One parameter against two: lists of different length have no composite.
    EXPECT_EQ(composite_type(a, function_returning(type_system.int_type, parameters({five, type_system.int_type}))),
              nullptr);
    Type* cv = qualify(TY_CONST, qualify(TY_VOLATILE, type_system.int_type));
    // The order in which the qualifiers were added leaves no trace, so both sides are the same
    // record for const volatile int.
    EXPECT_EQ(composite_type(cv, qualify(TY_VOLATILE, qualify(TY_CONST, type_system.int_type))), cv);
}

TEST_F(ComTypes, PointerAndFunctionAccessReportMisuse) {
    EXPECT_EQ(pointed_type(pointer_to(type_system.char_type)), type_system.char_type);
    EXPECT_EQ(return_type(function_returning(type_system.short_type, nullptr)), type_system.short_type);
    // Each misuse is reported and still yields a usable type, so work can go on after the error: a
    // non-pointer or non-function comes back as it is, and a refused array of functions becomes an
    // array of int. For the illegal return type only the message is checked.
    std::string out = stderr_of([] {
        EXPECT_EQ(pointed_type(type_system.int_type), type_system.int_type);
        EXPECT_EQ(return_type(type_system.int_type), type_system.int_type);
        EXPECT_EQ(array_to_pointer(type_system.int_type), pointer_to(type_system.int_type));
        EXPECT_EQ(array_of(function_returning(type_system.int_type, nullptr), 2, 0),
                  array_of(type_system.int_type, 2, 0));
        function_returning(array_of(type_system.int_type, 2, 0), nullptr);
    });
    EXPECT_EQ(out,
              "0: type error: pointer expected\n0: type error: function expected\n0: type error: array expected\n"
              "0: illegal type `array of int function'\n0: illegal return type `array 2 of int'\n");
}

TEST_F(ComTypes, PrintedDescriptions) {
    // Nested arrays print as one, the outermost length first: 3 arrays of 4 int are `3,4'.
    EXPECT_EQ(text_of(array_of(array_of(type_system.int_type, 4, 0), 3, 0)), "array 3,4 of int");
    EXPECT_EQ(text_of(pointer_to(qualify(TY_CONST, type_system.char_type))), "pointer to const char");
    EXPECT_EQ(text_of(array_of(type_system.int_type, 0, 0)), "incomplete array of int");
    EXPECT_EQ(text_of(qualify(TY_CONST, qualify(TY_VOLATILE, type_system.int_type))), "const volatile int");
    EXPECT_EQ(
        text_of(function_returning(type_system.int_type, parameters({type_system.char_type, type_system.void_type}))),
        "int function(char,...)");
    // Without a prototype no parentheses are printed, which sets this apart from a function with a
    // parameter list.
    EXPECT_EQ(text_of(function_returning(type_system.void_type, nullptr)), "void function");
    // Has to come before the structs are made, because the text of an incomplete or tagless struct
    // gives the place where it was defined.
    lex.current_coordinate = Coordinate{intern_cstring("s.c"), 0, 9};
    EXPECT_EQ(text_of(new_struct(TY_STRUCT, intern_cstring("printed_tag"))), "incomplete struct printed_tag defined at s.c:9");
    EXPECT_EQ(text_of(struct_with("done_tag", {{"a", type_system.int_type}})), "struct done_tag");
    Type* anonymous = struct_with(nullptr, {{"a", type_system.int_type}});
    EXPECT_EQ(text_of(anonymous), "struct defined at s.c:9");
    // The same record prints differently from here on: with a typedef, the name takes the place of
    // the source position.
    define_typedef(intern_cstring("Printed"), anonymous, lex.current_coordinate);
    EXPECT_EQ(text_of(anonymous), "Printed");
}

// Sizes are 16 bits without sign: objects of 32 768 bytes and more, up to
// the whole 64 KB address space, are complete.
TEST_F(ComTypes, LargeObjectsAreComplete) {
    // Read as a signed 16-bit number, 40000 would be -25536 and 65535 would be -1, so a signed
    // reading of the size would spoil the length or make the array look incomplete.
    Type* big = array_of(type_system.char_type, 40000, 0);
    EXPECT_EQ(text_of(big), "array 40000 of char");
    EXPECT_EQ(text_of(array_of(type_system.char_type, 65535, 0)), "array 65535 of char");
    // The lengths fit in a signed 16-bit number here, but the sizes do not: 20000 elements of 2
    // bytes, and 200 times 200 below, are both 40000 bytes.
    EXPECT_EQ(text_of(array_of(type_system.int_type, 20000, 0)), "array 20000 of int");
    EXPECT_EQ(array_of(type_system.int_type, 20000, 0), array_of(type_system.int_type, 20000, 0));  // one record
    EXPECT_EQ(text_of(array_of(array_of(type_system.char_type, 200, 0), 200, 0)), "array 200,200 of char");
    EXPECT_STREQ(declaration_text(big, "big"), "char big[40000]");
    EXPECT_EQ(text_of(composite_type(big, array_of(type_system.char_type, 0, 0))), "array 40000 of char");
    EXPECT_EQ(text_of(composite_type(array_of(type_system.char_type, 0, 0), big)), "array 40000 of char");
}

// Each typedef of a chain derives one more level from the one before, so
// a type can be as deep as the unit is long: it prints without recursion.
TEST_F(ComTypes, DeepTypesFromTypedefChainsPrint) {
    struct Chain {
        Type* (*derive)(Type*);
        const char* before;  // printed once per level before the base
        const char* after;   // and once per level after it
    };
    // The three chains nest through the return type, the parameter and the element type. Two
    // levels of the first read `pointer to pointer to int function(int) function(int)', so the
    // text grows on both sides of the base.
    const Chain chains[] = {
        {[](Type* t) { return pointer_to(function_returning(t, parameters({type_system.int_type}))); }, "pointer to ",
         " function(int)"},
        {[](Type* t) { return function_returning(type_system.int_type, parameters({pointer_to(t)})); },
         "int function(pointer to ", ")"},
        {[](Type* t) { return array_of(pointer_to(t), 2, 0); }, "array 2 of pointer to ", ""},
    };
    constexpr int LEVELS = 3000;
    for (const Chain& chain : chains) {
        Type* t = type_system.int_type;
        for (int i = 0; i < LEVELS; ++i) {
            t = chain.derive(t);
            // The typedefs do not shorten the text: the expected string spells out each level,
            // although each has a name.
            define_typedef(intern_cstring(("chain_" + std::to_string(i)).c_str()), t, lex.current_coordinate);
        }
        std::string text;
        for (int i = 0; i < LEVELS; ++i) text += chain.before;
        text += "int";
        for (int i = 0; i < LEVELS; ++i) text += chain.after;
        // Carries the type in and the text out through the single untyped pointer that the
        // function on the small stack receives.
        struct Job {
            Type* type;
            std::string printed;
        } job{t, ""};
        // Only the printing runs on the small stack. Building the chain and comparing the texts
        // stay outside, so a failure here points to the printer.
        run_with_small_stack([](void* j) { static_cast<Job*>(j)->printed = text_of(static_cast<Job*>(j)->type); },
                             &job);
        EXPECT_EQ(job.printed, text) << chain.before;
        // The next chain defines chain_0 and its successors again, which would be a redeclaration
        // if the names were still there.
        com_reset();
    }
}

TEST_F(ComTypes, DeclarationTexts) {
    // Parentheses appear only where a pointer leads to a function or an array, since the suffixes
    // () and [] bind tighter than the star.
    EXPECT_STREQ(declaration_text(pointer_to(function_returning(type_system.int_type, nullptr)), "f"), "int (*f)()");
    EXPECT_STREQ(declaration_text(pointer_to(qualify(TY_CONST, type_system.char_type)), "s"), "const char *s");
    // Here the pointer is constant and not the characters, so const follows the star. In the line
    // above it is the other way round.
    EXPECT_STREQ(declaration_text(qualify(TY_CONST, pointer_to(type_system.char_type)), "p"), "char *const p");
    EXPECT_STREQ(declaration_text(array_of(array_of(type_system.short_type, 2, 0), 3, 0), "m"), "short m[3][2]");
    EXPECT_STREQ(declaration_text(pointer_to(array_of(type_system.int_type, 4, 0)), "p"), "int (*p)[4]");
    EXPECT_STREQ(
        declaration_text(function_returning(type_system.void_type,
                                            parameters({pointer_to(type_system.char_type), type_system.void_type})),
                         "log"),
        "void log(char *, ...)");
    // An empty name gives the bare type, with no space left at its end.
    EXPECT_STREQ(declaration_text(type_system.unsigned_type, ""), "unsigned int");
    // A prototype far longer than one formatting buffer comes out whole.
    Type* wide = function_returning(
        type_system.int_type,
        parameters({type_system.unsigned_long_type, type_system.unsigned_long_type, type_system.unsigned_long_type,
                    type_system.unsigned_long_type, type_system.unsigned_long_type, type_system.unsigned_long_type,
                    type_system.unsigned_long_type, type_system.unsigned_long_type}));
    std::string many = "int wide(unsigned long int";
    // The first parameter is already in the string, so seven more follow. With the closing
    // parenthesis the text has 160 characters.
    for (int i = 1; i < 8; ++i) many += ", unsigned long int";
    EXPECT_EQ(std::string(declaration_text(wide, "wide")), many + ")");
    Type* s = struct_with("decl_tag", {{"a", type_system.int_type}});
    EXPECT_STREQ(declaration_text(pointer_to(s), "sp"), "struct decl_tag *sp");
}

TEST_F(ComTypes, MinusPPrintsDeclarationsAndPrototypes) {
    Symbol* g = install(intern_cstring("proto_g"), &symbols.globals, true);
    g->storage_class = KW_STATIC;
    Symbol* f = install(intern_cstring("proto_f"), &symbols.globals, true);
    // KW_AUTO prints no storage class, while the KW_STATIC of proto_g appears in front of its
    // declaration.
    f->storage_class = KW_AUTO;
    f->type = function_returning(type_system.int_type, nullptr);
    std::string out = stderr_of([&] {
        print_declaration(g, array_of(type_system.char_type, 10, 0));
        // Without a parameter list the prototype is printed with (void), unlike declaration_text,
        // which writes () for the same type.
        print_prototype(f, nullptr);
    });
    EXPECT_EQ(out, "static char proto_g[10];\nint proto_f(void);\n");
}

TEST_F(ComTypes, MembersThroughUnnamedSubstructures) {
    // x is at 0 and y at 2, so inner has 3 bytes. In outer, inner follows the int a and starts at
    // 2.
    Type* inner = struct_with("inner_tag", {{"x", type_system.int_type}, {"y", type_system.char_type}});
    Type* outer = struct_with("outer_tag", {{"a", type_system.int_type}, {nullptr, inner}});
    Field* a = find_field(intern_cstring("a"), outer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->offset, 0);
    Field* y = find_field(intern_cstring("y"), outer);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->offset, 4);  // 2 inside inner, inner at 2
    EXPECT_EQ(find_field(intern_cstring("z"), outer), nullptr);
    // Finds the unnamed member by its type, since it has no name to look for, and so gives the
    // offset of inner within outer.
    Field* member = find_unnamed_member(outer, inner);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->offset, 2);
    EXPECT_EQ(stderr_of([&] { check_unnamed_members(outer); }), "");

    Type* other = struct_with("other_tag", {{"y", type_system.int_type}});
    // Both unnamed members bring a y. The clash is reported by check_unnamed_members and not when
    // the struct is built, and the message names the later of the two structs.
    Type* both = struct_with("both_tag", {{nullptr, inner}, {nullptr, other}});
    EXPECT_EQ(stderr_of([&] { check_unnamed_members(both); }),
              "0: ambiguous field `y' of `struct both_tag' from `struct other_tag'\n");
    EXPECT_EQ(stderr_of([&] { new_field(intern_cstring("y"), other, type_system.int_type); }),
              "0: duplicate field name `y' in `struct other_tag'\n");
}

// Members are kept in order and found by name however many there are;
// a name met again is a duplicate, unless the member that had it gave it
// up since (a 0-width bit-field is renamed when its width is read).
TEST_F(ComTypes, MembersOfAWideStruct) {
    Type* s = new_struct(TY_STRUCT, intern_cstring("wide_tag"));
    std::vector<Field*> fields;
    for (int i = 0; i < 1000; ++i) fields.push_back(new_field(format_string("m%d", i), s, type_system.int_type));
    Field* f = s->symbol->fields;
    for (int i = 0; i < 1000; ++i, f = f->next) ASSERT_EQ(f, fields[i]);
    // The loop has taken exactly 1000 steps, so a null here shows that the list has no further
    // members.
    EXPECT_EQ(f, nullptr);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(find_field(format_string("m%d", i), s), fields[i]);
    EXPECT_EQ(find_field(intern_cstring("m1000"), s), nullptr);
    EXPECT_EQ(stderr_of([&] { new_field(intern_cstring("m500"), s, type_system.int_type); }),
              "0: duplicate field name `m500' in `incomplete struct wide_tag defined at 0'\n");
    // The refused duplicate does not displace the first holder of the name.
    EXPECT_EQ(find_field(intern_cstring("m500"), s), fields[500]);
    // The name is changed in the record itself, with no call that announces it. A lookup therefore
    // has to check the name a member has now, or m7 would still be found and its reuse refused.
    fields[7]->name = intern_cstring("7");
    EXPECT_EQ(find_field(intern_cstring("m7"), s), nullptr);
    Field* again = nullptr;
    EXPECT_EQ(stderr_of([&] { again = new_field(intern_cstring("m7"), s, type_system.int_type); }), "");
    EXPECT_EQ(find_field(intern_cstring("m7"), s), again);
}

// A type is shown by its newest typedef in the open scopes; a block's
// typedefs name nothing once the block has ended.
TEST_F(ComTypes, TypedefNamesFollowTheScopes) {
    Type* s = struct_with(nullptr, {{"a", type_system.int_type}});
    EXPECT_EQ(typedef_name_of(s), nullptr);
    Symbol* outer = define_typedef(intern_cstring("outer_t"), s, lex.current_coordinate);
    EXPECT_EQ(text_of(s), "outer_t");
    enter_scope();
    enter_scope();
    // inner_t belongs to the second scope. It is still the newest name from the third scope, and
    // leaving that one changes nothing. Leaving the second brings outer_t back while the first is
    // still open.
    Symbol* inner = define_typedef(intern_cstring("inner_t"), s, lex.current_coordinate);
    enter_scope();
    EXPECT_EQ(typedef_name_of(s), inner);
    EXPECT_EQ(text_of(pointer_to(s)), "pointer to inner_t");
    exit_scope();
    exit_scope();
    EXPECT_EQ(typedef_name_of(s), outer);
    exit_scope();
    end_of_declaration();
}

TEST_F(ComTypes, TagsAndTypedefs) {
    Type* s = new_struct(TY_STRUCT, intern_cstring("tag_twice"));
    // Naming the same tag again as a struct refers to the existing type, while asking for a union
    // under that tag is an error.
    EXPECT_EQ(new_struct(TY_STRUCT, intern_cstring("tag_twice")), s);
    EXPECT_EQ(stderr_of([] { new_struct(TY_UNION, intern_cstring("tag_twice")); }),
              "0: redeclaration of `tag_twice'\n");
    define_typedef(intern_cstring("twice_t"), type_system.int_type, lex.current_coordinate);
    // A second typedef of one name in the same scope is reported even though it gives the same
    // type.
    EXPECT_EQ(
        stderr_of([] { define_typedef(intern_cstring("twice_t"), type_system.int_type, lex.current_coordinate); }),
        "0: redeclaration of `twice_t'\n");
}

TEST_F(ComTypes, BlockTypesStopBeingSharedAtTheEndOfTheBlock) {
    enter_scope();
    enter_scope();
    Type* local = new_struct(TY_STRUCT, intern_cstring("local_tag"));
    Symbol* tag = local->symbol;
    // The table finds the struct by its operator and tag symbol, which is why the symbol is kept
    // in a variable: the same request is made again after the scope has ended and must then give a
    // new record.
    EXPECT_EQ(make_type(TY_STRUCT, nullptr, 0, 0, tag), local);
    exit_scope();
    EXPECT_NE(make_type(TY_STRUCT, nullptr, 0, 0, tag), local);
    exit_scope();
    end_of_declaration();
}

// Function types of one return type are told apart by their parameters,
// however many there are; the same parameters give the same record.
TEST_F(ComTypes, ManyPrototypesOfOneReturnType) {
    std::vector<Symbol*> lists;
    std::vector<Type*> types;
    for (int i = 0; i < 2000; ++i) {
        // Each round makes a new list with the same content. The types still differ, so it is the
        // list itself that identifies the record, not the types in it.
        lists.push_back(parameters({type_system.int_type}));
        types.push_back(function_returning(type_system.int_type, lists.back()));
    }
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(function_returning(type_system.int_type, lists[i]), types[i]);
        // Compares neighbours only; the first type has none before it.
        ASSERT_TRUE(i == 0 || types[i] != types[i - 1]);
    }
    EXPECT_EQ(pointer_to(types[1999]), pointer_to(types[1999]));
}

// A block's types leave the table when it ends, also those changed since
// they were made (an enum given its representation, a function whose
// parameter names were refused), and the file's types stay.
TEST_F(ComTypes, BlockTypesLeaveTheTableAlsoWhenChanged) {
    // Gives a struct its size without any members, so an array of n such structs takes 2n bytes.
    auto complete = [](Type* t) {
        t->size = 2;
        t->align = 1;
        return t;
    };
    Type* global = complete(new_struct(TY_STRUCT, intern_cstring("kept_tag")));
    Type* global_array = array_of(global, 2, 0);
    enter_scope();
    enter_scope();
    std::vector<Type*> local;
    // The lengths run through 1, 2 and 3. For i = 7 the length is 1 + 7 % 3 = 2, which is why
    // local[7] is looked up with 2 elements below.
    for (int i = 0; i < 300; ++i) local.push_back(array_of(complete(new_struct(TY_STRUCT, nullptr)), 1 + i % 3, 0));
    EXPECT_EQ(array_of(local[7]->operand, 2, 0), local[7]);
    Type* e = new_struct(TY_ENUM, intern_cstring("local_enum"));
    Symbol* tag = e->symbol;
    // The enum was entered in the table with no operand. Setting one now means that its present
    // content no longer matches what it was entered under, and the end of the block must remove it
    // all the same.
    e->operand = type_system.unsigned_char_type;
    Symbol* names = parameters({nullptr});
    names->scope = static_cast<std::uint16_t>(symbols.current_level);
    Type* f = function_returning(type_system.int_type, names);
    // Drops the parameter list of f, so this type has changed since it was entered too. The
    // message itself is checked in PrototypeChecks.
    stderr_of([&] { check_parameter_names(f); });
    exit_scope();
    EXPECT_NE(make_type(TY_ENUM, nullptr, 0, 0, tag), e);
    EXPECT_NE(array_of(local[7]->operand, 2, 0), local[7]);
    // The array made before the scopes were entered is still the shared record, so leaving a block
    // removes its own types and no others.
    EXPECT_EQ(array_of(global, 2, 0), global_array);
    exit_scope();
    end_of_declaration();
}

TEST_F(ComTypes, PrototypeChecks) {
    EXPECT_TRUE(has_prototypes(function_returning(type_system.int_type, nullptr)));  // extra warnings off
    // From here on a missing prototype counts. The check looks through pointers, so the old-style
    // function below one is found.
    options.ansi_level = 1;
    EXPECT_FALSE(has_prototypes(pointer_to(function_returning(type_system.int_type, nullptr))));
    EXPECT_TRUE(has_prototypes(function_returning(type_system.int_type, parameters({type_system.int_type}))));
    // A null type makes a parameter that has no type of its own. check_parameter_names reports
    // such a list and takes it off the function, which then has the null symbol of a function
    // without a prototype.
    Symbol* names = parameters({nullptr});
    Type* f = function_returning(type_system.int_type, names);
    EXPECT_EQ(stderr_of([&] { check_parameter_names(f); }), "0: extraneous formal parameter specification\n");
    EXPECT_EQ(f->symbol, nullptr);
}

}  // namespace

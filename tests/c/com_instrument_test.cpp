// The code and tables that -C, -b, -n and -t add to small units, and the
// weights that profile data (-a) give: whole runs of the compiler, their
// assembly compared exactly.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "c/main.h"
#include "com_support.h"

namespace {

class ComInstrument : public ComTest {
protected:
    int runs = 0;

    // The unit is compiled from a file named after its module, in a
    // directory of its own per test.
    CompileOutcome compile(const std::vector<std::string>& options, const std::string& module,
                           const std::string& source) {
        std::string directory = "com_instrument_" + std::to_string(::getpid()) + "_" + std::to_string(++runs);
        ::mkdir((::testing::TempDir() + directory).c_str(), 0700);
        CompileOutcome outcome = compile_unit(options, source, directory + "/" + module);
        ::rmdir((::testing::TempDir() + directory).c_str());
        return outcome;
    }
};

// -C: the call-site record comes first, written as the call is parsed; the
// function calls _prologue(record, header) at entry and _epilogue(record)
// before its return, sets _caller to the site's record right before the
// call, and its record follows its code. Without -b the header holds no
// counts and the coordinate table only its final 0.
TEST_F(ComInstrument, CallProfiling) {
    CompileOutcome got = compile({"-C"}, "calls", "# 1 \"calls.c\"\nint g(int);\nint f(int a) {\n    return g(a);\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.assembly, R"(	sect 0
L4.calls:
	FDB L5.calls
	FDB L6.calls
	FDB 0x301
	sect 0
_f:
;       a -> 6,x
	pshx
	pshx
	tsx
	ldd #L3.calls
	std 0,x
	ldd #L1.calls
	std 2,x
	jsr  __prologue
	tsx
	ldd #L3.calls
	std 0,x
	jsr  __epilogue
	tsx
	ldd 6,x
	std 0,x
	ldd #L4.calls
	std  __caller
	jsr  _g
	tsx
	pulx
	pulx
	rts
L2.calls:
*@frame _f 4 calls __prologue __epilogue _g
	sect 1
L3.calls:
	FDB 0x0
	FDB 0x0
	FDB L6.calls
	FDB 0x101
	sect 0
L7.calls:
	FDB L5.calls
	FDB 0x0
L8.calls:
	FDB 0x0
	sect 1
L1.calls:
	FDB 0x0
	FDB 0x0
	FDB 0x0
	FDB L8.calls
	FDB L7.calls
	FDB L3.calls
	FDB 0x0
	sect 0
L6.calls:
	FCB 'f,0
L5.calls:
	FCB 'c,'a,'l,'l,'s,46,'c,0
)");
}

// -b: every statement and the function's entry count their passes in the
// counts array, the header gives the number of points, the coordinate
// table their location words and the line table their lines; function
// records chain to their predecessor. The point after each function's
// last return gets no counting code: it is never reached, and counting it
// would draw an "unreachable code" warning.
TEST_F(ComInstrument, PointCounting) {
    CompileOutcome got = compile({"-A", "-A", "-b"}, "points",
                                 "# 1 \"points.c\"\nint f(int a) {\n    if (a)\n        a = 2;\n    return a;\n}\n"
                                 "void g(void) {\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.assembly, R"(	sect 0
_f:
;       a -> 6,x
	pshx
	pshx
	tsx
	ldd  L2.points
	addd #1
	std  L2.points
	ldd #L5.points
	std 0,x
	ldd #L1.points
	std 2,x
	jsr  __prologue
	tsx
	ldd  L2.points+2
	addd #1
	std  L2.points+2
	ldd 6,x
	cpd #0
	beq  L6.points
	ldd  L2.points+4
	addd #1
	std  L2.points+4
	ldd #2
	std 6,x
L6.points:
	ldd  L2.points+6
	addd #1
	std  L2.points+6
	ldd #L5.points
	std 0,x
	jsr  __epilogue
	tsx
	ldd 6,x
	pulx
	pulx
	rts
L3.points:
*@frame _f 4 calls __prologue __epilogue
	sect 1
L5.points:
	FDB 0x0
	FDB 0x0
	FDB L11.points
	FDB 0x101
	sect 0
_g:
	pshx
	pshx
	tsx
	ldd  L2.points+8
	addd #1
	std  L2.points+8
	ldd #L14.points
	std 0,x
	ldd #L1.points
	std 2,x
	jsr  __prologue
	tsx
	ldd #L14.points
	std 0,x
	jsr  __epilogue
	tsx
	pulx
	pulx
	rts
L12.points:
*@frame _g 4 calls __prologue __epilogue
	sect 1
L14.points:
	FDB L5.points
	FDB 0x0
	FDB L15.points
	FDB 0x141
	sect 1
L2.points:
	RMB 10
	sect 0
L16.points:
	FDB L4.points
	FDB 0x0
L17.points:
	FDB 0x341
	FDB 0x201
	FDB 0x201
	FDB 0x2c1
	FDB 0x341
	FDB 0x0
L18.points:
	FDB 0x1
	FDB 0x2
	FDB 0x3
	FDB 0x4
	FDB 0x6
	sect 1
L1.points:
	FDB 0x0
	FDB 0x5
	FDB L2.points
	FDB L17.points
	FDB L16.points
	FDB L14.points
	FDB L18.points
	sect 0
L15.points:
	FCB 'g,0
L11.points:
	FCB 'f,0
L4.points:
	FCB 'p,'o,'i,'n,'t,'s,46,'c,0
)");
}

// -n: a dereferenced pointer is tested first, and a null one calls _YYnull
// with the line. The unit ends with _YYfile and _YYnull, whose static name
// carries the module suffix at the calls and at the definition alike.
TEST_F(ComInstrument, NullChecks) {
    CompileOutcome got = compile({"-n"}, "deref", "# 1 \"deref.c\"\nint f(int *p) {\n    return *p;\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.assembly, R"(	sect 0
_f:
;       p -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 2,x
	cpd #0
	bne  L2.deref
	ldd #2
	std 0,x
	jsr  __YYnull.deref
	tsx
L2.deref:
	ldy 2,x
	ldd 0,y
	pulx
	pulx
	rts
L1.deref:
*@frame _f 4 calls __YYnull.deref
	sect 1
__YYfile.deref:
	FDB L5.deref
	sect 0
__YYnull.deref:
;     buf -> 10,x
;    line -> 212,x
	tsx
	xgdx
	subd #210
	xgdx
	txs
	xgdx
	tsx
	addd #10
	std 0,x
	ldd #L7.deref
	std 2,x
	ldd  __YYfile.deref
	std 4,x
	ldd 212,x
	std 6,x
	jsr  _sprintf
	tsx
	xgdx
	tsx
	addd #10
	std 0,x
	jsr  _strlen
	tsx
	std 8,x
	ldd #2
	std 0,x
	xgdx
	tsx
	addd #10
	std 2,x
	ldd 8,x
	std 4,x
	jsr  _write
	tsx
	jsr  _abort
	tsx
	xgdx
	addd #210
	xgdx
	txs
	rts
L6.deref:
*@frame __YYnull.deref 210 calls _sprintf _strlen _write _abort
	sect 0
L7.deref:
	FCB 'n,'u,'l,'l,32,'p,'o,'i,'n,'t,'e,'r,32,'d,'e,'r
	FCB 'e,'f,'e,'r,'e,'n,'c,'e,'d,32,64,37,'s,58,37,'d
	FCB 10,0
L5.deref:
	FCB 'd,'e,'r,'e,'f,46,'c,0
)");
}

// A unit that dereferences nothing gets no null-check function, and the
// unused _YYnull draws no warning even at the highest level. Neither a
// constant nor an object's address is tested: offsetof stays a constant.
TEST_F(ComInstrument, NullChecksLeaveTheUnitAlone) {
    CompileOutcome got = compile({"-A", "-A", "-n"}, "plain",
                                 "# 1 \"plain.c\"\nstruct s { int a, b; } v;\nint k = (int)&((struct s *)0)->b;\n"
                                 "int f(int a) {\n    return v.b + (&v)->a + a;\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.assembly.find("YY"), std::string::npos) << got.assembly;
    EXPECT_NE(got.assembly.find("_k:\n\tFDB 2\n"), std::string::npos) << got.assembly;
}

// -tshow traces through show; a second -t changes nothing. The counter of
// calls lies in uninitialised data ahead of the function.
TEST_F(ComInstrument, TracingThroughANamedFunction) {
    CompileOutcome got = compile({"-tshow", "-tother"}, "show", "# 1 \"show.c\"\nvoid f(void) {\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.assembly, R"(	sect 1
L2.show:
	RMB 2
	sect 0
_f:
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd #L4.show
	std 0,x
	ldd  L2.show
	addd #1
	std 4,x
	std  L2.show
	ldd 4,x
	std 6,x
	ldd 4,x
	std 2,x
	jsr  _show
	tsx
	ldd #L5.show
	std 0,x
	ldd 6,x
	std 2,x
	jsr  _show
	tsx
	pulx
	pulx
	pulx
	pulx
	rts
L1.show:
*@frame _f 8 calls _show
	sect 0
L5.show:
	FCB 'f,35,37,'d,32,'r,'e,'t,'u,'r,'n,'e,'d,10,0
L4.show:
	FCB 'f,35,37,'d,40,41,32,'c,'a,'l,'l,'e,'d,10,0
)");
}

// With -b -n -t together the null-check function is compiled after the
// counting tables are written: it is traced, but neither counted nor
// profiled.
TEST_F(ComInstrument, NullCheckFunctionAfterTheTables) {
    CompileOutcome got = compile({"-b", "-n", "-t"}, "all", "# 1 \"all.c\"\nint f(int *p) {\n    return *p;\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    std::string function = got.assembly.substr(got.assembly.find("__YYnull.all:"));
    EXPECT_NE(function.find("jsr  _printf"), std::string::npos) << function;
    EXPECT_EQ(function.find("__prologue"), std::string::npos) << function;
    EXPECT_EQ(function.find("L2.all"), std::string::npos) << function;  // the counts
}

// A unit's points stop at 32767, as many as its counts can hold: the
// rest are not counted, and the unit says so once.
TEST_F(ComInstrument, PointLimit) {
    std::string source = "# 1 \"many.c\"\nint f(int a) {\n";
    for (int i = 0; i < 32800; ++i) source += "a++;\n";
    source += "return a;\n}\n";
    CompileOutcome got = compile({"-b"}, "many", source);
    EXPECT_EQ(got.messages, "many.c:32768: warning: more than 32767 counting points: the rest are not counted\n");
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.assembly.find("L1.many:\n\tFDB 0x0\n\tFDB 0x7fff\n"), std::string::npos);
    EXPECT_NE(got.assembly.find("\tRMB 32767\n\tRMB 32767\n"), std::string::npos);
}

// The file name of _YYfile keeps its characters: a DOS path's
// backslashes are no escape sequences.
TEST_F(ComInstrument, NullCheckFileNameQuoted) {
    CompileOutcome got = compile({"-n"}, "odd", "# 1 \"c:\\d\\x.c\"\nint f(int *p) {\n    return *p;\n}\n");
    EXPECT_EQ(got.messages, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.assembly.find("\tFCB 'c,58,92,'d,92,'x,46,'c,0\n"), std::string::npos) << got.assembly;
}

// Profile data weigh each reference by the passes of its statement per
// call: n * 1000 / E + 1, here 100 * 1000 / 2 + 1, which saturates rather
// than wrapping to a negative weight. `a`, used only in the hot statement,
// then outweighs `b` and takes the other frame slot.
TEST_F(ComInstrument, ProfileWeightSaturates) {
    std::string profile = ::testing::TempDir() + "com_instrument_" + std::to_string(::getpid()) + ".prof";
    host::File file;
    ASSERT_TRUE(host::create(file, profile.c_str(), host::Mode::binary));
    ASSERT_TRUE(host::write(file, "1\nw.c\n1\nf 1 4 1 2 ? ? 0 0\n1\n1 8 5 100\n"));
    host::close(file);
    std::string source = "# 1 \"w.c\"\nint f(int n) {\n    int a, b;\n    b = n;\n    if (n)\n        a = 1;\n    return b;\n}\n";
    CompileOutcome plain = compile({}, "w", source);
    CompileOutcome weighed = compile({"-a" + profile}, "w", source);
    host::remove_file(profile.c_str());
    EXPECT_EQ(weighed.messages, "");
    EXPECT_EQ(plain.assembly.find("\tsect 0\n_f:\n;       a -> 2,x\n;       b -> 4,x\n"), 0u) << plain.assembly;
    EXPECT_EQ(weighed.assembly, R"(	sect 0
_f:
;       b -> 2,x
;       a -> 4,x
;       n -> 8,x
	pshx
	pshx
	pshx
	tsx
	ldd 8,x
	std 0,x
	std 2,x
	ldd 0,x
	cpd #0
	beq  L2.w
	ldd #1
	std 4,x
L2.w:
	ldd 2,x
	pulx
	pulx
	pulx
	rts
L1.w:
*@frame _f 6 calls
)");
}

}  // namespace

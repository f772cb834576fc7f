* __divf: a / b in IEEE single, rounded to nearest even. a and b are on the
* stack (a pushed first, each big-endian); the quotient replaces a and b is
* dropped. Both magnitudes are unpacked and normalised (leading one in bit
* 23), and a restoring division makes 32 quotient bits of ma / mb, the
* first of them the integer part (0 or 1); a remainder left over sets the
* lowest bit, and __packf rounds. x / 0 is an infinity of the two signs,
* 0 / 0 and inf / inf the default NaN. The frame is fpack.s's; 7,x counts
* the quotient bits, a's place holds the remainder.
__divf  pshx
        pshx                            twelve bytes of locals
        pshx
        pshx
        pshx
        pshx
        pshx
        tsx
        jsr     __fnan
        bcs     result.divf
        ldaa    20,x
        eora    16,x
        staa    6,x                     S
        ldd     20,x
        lsld
        cmpa    #255
        beq     ainf.divf
        ldd     16,x
        lsld
        cmpa    #255
        beq     zero_result.divf        finite / inf
        bsr     ptrb.divf
        bsr     zero.divf
        beq     bzero.divf
        bsr     ptra.divf
        bsr     zero.divf
        beq     zero_result.divf
        bsr     ptra.divf
        jsr     __funpk
        jsr     __fnorm
        std     8,x
        bsr     ptrb.divf
        jsr     __funpk
        jsr     __fnorm
        std     10,x
        bra     divide.divf
result.divf jmp __fret
zero_result.divf jmp __fretz
ainf.divf ldd   16,x                    inf / inf is a NaN, inf / x inf
        lsld
        cmpa    #255
        beq     nan.divf
inf.divf jmp    __freti
bzero.divf bsr  ptra.divf               0 / 0 is a NaN, x / 0 inf
        bsr     zero.divf
        bne     inf.divf
nan.divf jmp    __fretn
* Y -> a, Y -> b.
ptra.divf pshx
        puly
        ldab    #20
        aby
        rts
ptrb.divf pshx
        puly
        ldab    #16
        aby
        rts
* Z set when the single at Y is a zero of either sign.
zero.divf ldaa  0,y
        anda    #$7F
        oraa    1,y
        oraa    2,y
        oraa    3,y
        rts
* The remainder (at 20,x) stays below twice the divisor (at 16,x), so
* both fit in 32 bits all along; the quotient grows in 0,x..3,x.
divide.divf ldd #0
        std     0,x
        std     2,x
        ldab    #32
        stab    7,x
bit.divf asl    3,x
        rol     2,x
        rol     1,x
        rol     0,x
        ldd     22,x
        subd    18,x
        xgdy                            Y = the low word; the flags stay
        ldd     20,x
        sbcb    17,x
        sbca    16,x
        bcs     keep.divf
        std     20,x
        sty     22,x
        inc     3,x
keep.divf asl   23,x
        rol     22,x
        rol     21,x
        rol     20,x
        dec     7,x
        bne     bit.divf
        ldd     20,x
        bne     sticky.divf
        ldd     22,x
        beq     scale.divf
sticky.divf ldab 3,x
        orab    #1
        stab    3,x
* q = ma / mb * 2^31 stands for q * 2^(ea - eb - 31), which is
* q * 2^(E - 158) with E = ea - eb + 127.
scale.divf ldd  8,x
        subd    10,x
        addd    #127
        std     4,x
        jsr     __packf
        jmp     __fretm
*@frame __divf 18 calls __fnan __fret __fretz __freti __fretn __funpk __fnorm __packf __fretm

* __addf, __subf: a + b and a - b in IEEE single, rounded to nearest even.
* a and b are on the stack (a pushed first, each big-endian); the sum
* replaces a and b is dropped. __subf flips b's sign and adds. The
* magnitudes are unpacked in place with eight bits to spare below them
* (the leading one in bit 31: with its exponent field e, M * 2^(e - 158)
* is the value, as __packf reads it), the one of the smaller exponent is
* shifted right with a sticky bit, then they are added (a carry out goes
* back in from the left) or subtracted and handed to __packf. An exact
* zero from unlike signs is +0; -0 + -0 stays -0. The frame is fbinop.s's.
__subf  tsy
        ldaa    2,y
        eora    #$80
        staa    2,y
__addf  pshx
        pshx                            twelve bytes of locals
        pshx
        pshx
        pshx
        pshx
        pshx
        tsx
        ldd     20,x
        lsld
        cmpa    #255
        beq     inf_nan.addf
        ldd     16,x
        lsld
        cmpa    #255
        bne     finite.addf
inf_nan.addf jsr __fnan                 an infinity or a NaN
        bcs     result.addf
        ldd     20,x
        lsld
        cmpa    #255
        beq     ainf.addf
        ldd     16,x                    b is infinite, a finite: b
        std     20,x
        ldd     18,x
        std     22,x
result.addf jmp __fret
ainf.addf ldd   16,x                    a is infinite
        lsld
        cmpa    #255
        bne     result.addf
        ldaa    16,x                    both: opposite signs make a NaN
        eora    20,x
        bpl     result.addf
        jmp     __fretn
finite.addf ldaa 20,x
        staa    6,x                     S: a's sign, for now
        eora    16,x
        staa    7,x                     bit 7: the magnitudes subtract
        ldd     20,x                    a: 1mmmmmmm mmmmmmmm mmmmmmmm 00000000
        lsld
        ldab    21,x
        orab    #$80
        tsta
        bne     anormal.addf
        andb    #$7F                    zero or subnormal: no leading one,
        inca                            the scale of exponent 1
anormal.addf stab 20,x
        ldab    22,x
        stab    21,x
        ldab    23,x
        stab    22,x
        clr     23,x
        tab
        clra
        std     8,x
        ldd     16,x                    b likewise
        lsld
        ldab    17,x
        orab    #$80
        tsta
        bne     bnormal.addf
        andb    #$7F
        inca
bnormal.addf stab 16,x
        ldab    18,x
        stab    17,x
        ldab    19,x
        stab    18,x
        clr     19,x
        tab
        clra
        std     10,x
        ldd     8,x
        cpd     10,x
        bhs     ordered.addf
        ldd     20,x                    b has the larger exponent: swap
        ldy     16,x
        std     16,x
        sty     20,x
        ldd     22,x
        ldy     18,x
        std     18,x
        sty     22,x
        ldd     8,x
        ldy     10,x
        std     10,x
        sty     8,x
        ldaa    6,x                     and the sign is b's
        eora    7,x
        staa    6,x
ordered.addf pshx
        puly
        ldab    #16
        aby                             Y -> b
        ldd     8,x
        subd    10,x
        tsta
        beq     align.addf
        ldab    #255
align.addf jsr __fshr
        tst     7,x
        bmi     sub.addf
        ldd     22,x
        addd    18,x
        std     2,x
        ldd     20,x
        adcb    17,x
        adca    16,x
        std     0,x
        bcc     same.addf
        ror     0,x                     a carry out: one place to the right,
        ror     1,x                     the bit that leaves made sticky
        ror     2,x
        ror     3,x
        bcc     carried.addf
        ldab    3,x
        orab    #1
        stab    3,x
carried.addf ldd 8,x
        addd    #1
        bra     scale.addf
sub.addf ldd 22,x
        subd    18,x
        std     2,x
        ldd     20,x
        sbcb    17,x
        sbca    16,x
        std     0,x
        bcc     zero.addf
        com     0,x                     b was larger (same exponents):
        com     1,x                     negate, and the sign flips
        com     2,x
        com     3,x
        ldd     2,x
        addd    #1
        std     2,x
        ldd     0,x
        adcb    #0
        adca    #0
        std     0,x
        ldaa    6,x
        eora    #$80
        staa    6,x
        bra     same.addf
zero.addf ldd 0,x
        bne     same.addf
        ldd     2,x
        bne     same.addf
        clr     6,x                     x - x is +0
same.addf ldd 8,x
scale.addf std 4,x
        jsr     __packf
        jmp     __fretm
*@frame __addf 16 calls __fnan __fret __fretn __fshr __packf __fretm
*@frame __subf 0 calls __addf

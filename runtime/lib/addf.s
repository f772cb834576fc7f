* __addf, __subf: a + b and a - b in IEEE single, rounded to nearest even.
* a and b are on the stack (a pushed first, each big-endian); the sum
* replaces a and b is dropped. __subf flips b's sign and adds. The
* magnitudes are unpacked with seven bits to spare below them (the leading
* one in bit 30), the one of the smaller exponent shifted right with a
* sticky bit, then added or subtracted and handed to __packf. An exact zero
* from unlike signs is +0; -0 + -0 stays -0. The frame is fpack.s's.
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
        beq     special.addf
        ldd     16,x
        lsld
        cmpa    #255
        bne     finite.addf
special.addf jsr __fnan                 an infinity or a NaN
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
* Y -> a, Y -> b.
ptra.addf pshx
        puly
        ldab    #20
        aby
        rts
ptrb.addf pshx
        puly
        ldab    #16
        aby
        rts
* The unpacked magnitude at Y, seven places to the left.
shift7.addf ldd 1,y
        std     0,y
        ldaa    3,y
        clrb
        std     2,y
        lsr     0,y
        ror     1,y
        ror     2,y
        ror     3,y
        rts
finite.addf ldaa 20,x
        staa    6,x                     S: a's sign, for now
        eora    16,x
        staa    7,x                     bit 7: the magnitudes subtract
        bsr     ptra.addf
        jsr     __funpk
        std     8,x
        bsr     shift7.addf
        bsr     ptrb.addf
        jsr     __funpk
        std     10,x
        bsr     shift7.addf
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
ordered.addf bsr ptrb.addf
        ldd     8,x
        subd    10,x
        tsta
        beq     align.addf
        ldab    #255
align.addf jsr  __fshr
        tst     7,x
        bmi     sub.addf
        ldd     22,x
        addd    18,x
        std     2,x
        ldd     20,x
        adcb    17,x
        adca    16,x
        std     0,x
        bra     pack.addf
sub.addf ldd    22,x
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
        bra     pack.addf
zero.addf ldd   0,x
        bne     pack.addf
        ldd     2,x
        bne     pack.addf
        clr     6,x                     x - x is +0
pack.addf ldd   8,x
        addd    #1
        std     4,x
        jsr     __packf
        jmp     __fretm
*@frame __addf 18 calls __fnan __fret __fretn __funpk __fshr __packf __fretm
*@frame __subf 0 calls __addf

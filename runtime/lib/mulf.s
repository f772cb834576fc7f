* __mulf: a * b in IEEE single, rounded to nearest even. a and b are on
* the stack (a pushed first, each big-endian); the product replaces a and b
* is dropped. Both magnitudes are unpacked and normalised (a subnormal's
* leading one moved up to bit 23), their 48-bit product is built from nine
* 8 x 8 products (mul) and its top 32 bits, with a sticky bit for the rest,
* go to __packf. 0 * inf is the default NaN. The frame is fbinop.s's; the
* product takes 0,x..5,x (P0, the highest byte, first).
__mulf  pshx
        pshx                            twelve bytes of locals
        pshx
        pshx
        pshx
        pshx
        pshx
        tsx
        ldaa    20,x
        eora    16,x
        staa    6,x                     S
        ldd     20,x
        lsld
        cmpa    #255
        beq     inf_nan.mulf
        ldd     16,x
        lsld
        cmpa    #255
        beq     inf_nan.mulf
        ldaa    20,x                    a zero factor: a zero
        anda    #$7F
        oraa    21,x
        oraa    22,x
        oraa    23,x
        beq     zero_result.mulf
        ldaa    16,x
        anda    #$7F
        oraa    17,x
        oraa    18,x
        oraa    19,x
        beq     zero_result.mulf
        jsr     __funpk2
        bra     product.mulf
inf_nan.mulf jsr __fnan                 an infinity or a NaN
        bcs     result.mulf
        ldd     20,x
        lsld
        cmpa    #255
        beq     ainf.mulf
        bra     binf.mulf
result.mulf jmp __fret
zero_result.mulf jmp __fretz
ainf.mulf bsr   ptrb.mulf               inf * 0 is a NaN, else inf
        bra     inf.mulf
binf.mulf bsr ptra.mulf
inf.mulf bsr zero.mulf
        beq     nan.mulf
        jmp     __freti
nan.mulf jmp __fretn
* Y -> a, Y -> b.
ptra.mulf pshx
        puly
        ldab    #20
        aby
        rts
ptrb.mulf pshx
        puly
        ldab    #16
        aby
        rts
* Z set when the single at Y is a zero of either sign.
zero.mulf ldaa 0,y
        anda    #$7F
        oraa    1,y
        oraa    2,y
        oraa    3,y
        rts
* a's bytes 21,x 22,x 23,x times b's 17,x 18,x 19,x: ai * bj goes into
* P(i+j) and P(i+j+1). Taking the columns from the lowest, a carry out of
* P(i+j) finds at most two earlier carries in P(i+j-1), so one inc holds it.
product.mulf ldd #0
        std     0,x
        std     2,x
        ldaa    23,x
        ldab    19,x
        mul
        std     4,x
        ldaa    22,x
        ldab    19,x
        mul
        addd    3,x
        std     3,x
        bcc     c1.mulf
        inc     2,x
c1.mulf ldaa 23,x
        ldab    18,x
        mul
        addd    3,x
        std     3,x
        bcc     c2.mulf
        inc     2,x
c2.mulf ldaa 21,x
        ldab    19,x
        mul
        addd    2,x
        std     2,x
        bcc     c3.mulf
        inc     1,x
c3.mulf ldaa 22,x
        ldab    18,x
        mul
        addd    2,x
        std     2,x
        bcc     c4.mulf
        inc     1,x
c4.mulf ldaa 23,x
        ldab    17,x
        mul
        addd    2,x
        std     2,x
        bcc     c5.mulf
        inc     1,x
c5.mulf ldaa 21,x
        ldab    18,x
        mul
        addd    1,x
        std     1,x
        bcc     c6.mulf
        inc     0,x
c6.mulf ldaa 22,x
        ldab    17,x
        mul
        addd    1,x
        std     1,x
        bcc     c7.mulf
        inc     0,x
c7.mulf ldaa 21,x
        ldab    17,x
        mul
        addd    0,x
        std     0,x
        ldd     4,x                     the low 16 bits make the sticky bit
        beq     scale.mulf
        ldab    3,x
        orab    #1
        stab    3,x
* The product is ma * mb * 2^(ea + eb - 300); its top 32 bits M stand for
* M * 2^(ea + eb - 284), which is M * 2^(E - 158) with E = ea + eb - 126.
scale.mulf ldd 8,x
        addd    10,x
        subd    #126
        std     4,x
        jsr     __packf
        jmp     __fretm
*@frame __mulf 18 calls __fnan __fret __fretz __freti __fretn __funpk2 __packf __fretm

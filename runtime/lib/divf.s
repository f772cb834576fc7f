* __divf: a / b in IEEE single, rounded to nearest even. a and b are on the
* stack (a pushed first, each big-endian); the quotient replaces a and b is
* dropped. Both magnitudes are unpacked and normalised (leading one in bit
* 23), and a division makes 26 quotient bits of ma / mb in the top of 32,
* the first of them the integer part (0 or 1); a remainder left over sets
* the lowest bit, and __packf rounds. x / 0 is an infinity of the two signs, 0 / 0
* and inf / inf the default NaN. The frame is fbinop.s's.
__divf  pshx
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
        beq     inf_nan.divf
        ldd     16,x
        lsld
        cmpa    #255
        beq     inf_nan.divf
        ldaa    16,x
        anda    #$7F
        oraa    17,x
        oraa    18,x
        oraa    19,x
        beq     bzero.divf
        ldaa    20,x
        anda    #$7F
        oraa    21,x
        oraa    22,x
        oraa    23,x
        beq     zero_result.divf
        jsr     __funpk2
        bra     divide.divf
inf_nan.divf jsr __fnan                 an infinity or a NaN
        bcs     result.divf
        ldd     20,x
        lsld
        cmpa    #255
        beq     ainf.divf
        bra     zero_result.divf        finite / inf
result.divf jmp __fret
zero_result.divf jmp __fretz
ainf.divf ldd   16,x                    inf / inf is a NaN, inf / x inf
        lsld
        cmpa    #255
        beq     nan.divf
inf.divf jmp __freti
bzero.divf bsr  ptra.divf               0 / 0 is a NaN, x / 0 inf
        bsr     zero.divf
        bne     inf.divf
nan.divf jmp __fretn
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
zero.divf ldaa 0,y
        anda    #$7F
        oraa    1,y
        oraa    2,y
        oraa    3,y
        rts
* Non-restoring: the partial remainder s lives in D (high word) and Y and
* stays within [-mb, mb), so 32 bits hold it doubled. Each step doubles s
* and takes mb off when s was not negative, else adds it back; the
* quotient bit is s >= 0 after the step. 26 bits are enough: the first
* one set, 23 more and the rounding bit, then the remainder says whether
* anything is below. The quotient grows in 0,x..3,x from a marker in bit
* 6, which leaves bit 31 as the 26th bit comes in; six places to the left
* then put it in the top bits.
divide.divf ldd #$40
        std     2,x
        ldd     #0
        std     0,x
        ldd     20,x                    s = ma - mb, the first bit
        ldy     22,x
        bra     first.divf
step.divf tsta
        bmi     negative.divf
        xgdy
        asld
        xgdy
        rolb
        rola
first.divf xgdy
        subd    18,x
        xgdy
        sbcb    17,x
        sbca    16,x
        bra     bit.divf
negative.divf xgdy
        asld
        xgdy
        rolb
        rola
        xgdy
        addd    18,x
        xgdy
        adcb    17,x
        adca    16,x
bit.divf cmpa   #$80                    C: s >= 0, the quotient bit
        rol     3,x
        rol     2,x
        rol     1,x
        rol     0,x
        bcc     step.divf
        tsta                            the true remainder is s, or s + mb
        bpl     rest.divf
        xgdy
        addd    18,x
        xgdy
        adcb    17,x
        adca    16,x
rest.divf clr   7,x                     7,x: 1 when it is not 0
        cpd     #0
        bne     sticky.divf
        cpy     #0
        beq     place.divf
sticky.divf inc 7,x
place.divf ldd  0,x                     the 26 bits to the top
        ldy     #6
six.divf asl 3,x
        rol     2,x
        rolb
        rola
        dey
        bne     six.divf
        std     0,x
        ldab    3,x                     and the remainder below them
        orab    7,x
        stab    3,x
* q = ma / mb * 2^31 stands for q * 2^(ea - eb - 31), which is
* q * 2^(E - 158) with E = ea - eb + 127.
        ldd     8,x
        subd    10,x
        addd    #127
        std     4,x
        jsr     __packf
        jmp     __fretm
*@frame __divf 18 calls __fnan __fret __fretz __freti __fretn __funpk2 __packf __fretm

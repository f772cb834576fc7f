* __cmpf: compares the IEEE singles a and b on the stack (a pushed first,
* each big-endian) and drops both. B = -1 when a < b, 0 when a == b (+0
* and -0 are equal), 1 when a > b, 2 when they are unordered (a NaN among
* them); A is B's sign extension and the flags are those of tstb. Beyond
* NaNs and zeros, singles of one sign order as their bits do, reversed for
* negative ones.
__cmpf  pshx
        tsx                             0,x X, 2,x return, 4,x b, 8,x a
        ldd     8,x                     a NaN: all ones in the exponent and
        anda    #$7F                    a fraction
        cpd     #$7F80
        bhi     unordered.cmpf
        bne     anumber.cmpf
        ldd     10,x
        bne     unordered.cmpf
anumber.cmpf ldd 4,x
        anda    #$7F
        cpd     #$7F80
        bhi     unordered.cmpf
        bne     numbers.cmpf
        ldd     6,x
        bne     unordered.cmpf
numbers.cmpf ldaa 8,x                   both zeros: equal
        oraa    4,x
        anda    #$7F
        oraa    9,x
        oraa    10,x
        oraa    11,x
        oraa    5,x
        oraa    6,x
        oraa    7,x
        beq     equal.cmpf
        ldab    #1
        ldaa    8,x
        eora    4,x
        bmi     signed.cmpf             unlike signs: a > b when a is positive
        ldd     8,x
        cpd     4,x
        bne     order.cmpf
        ldd     10,x
        cpd     6,x
        beq     equal.cmpf
order.cmpf ldab #1
        bhi     signed.cmpf
        ldab    #-1
signed.cmpf tst 8,x                     a negative reverses the order
        bpl     done.cmpf
        negb
        bra     done.cmpf
unordered.cmpf ldab #2
        bra     done.cmpf
equal.cmpf clrb
done.cmpf tba                           drop both operands, keep X
        ldy     0,x
        sty     8,x
        ldy     2,x
        sty     10,x
        ldab    #8
        abx
        txs
        pulx
        tab
        clra
        tstb
        bpl     sign.cmpf
        coma
sign.cmpf tstb
        rts
*@frame __cmpf 2 calls

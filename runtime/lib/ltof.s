* __ltof, __ultof: the signed or unsigned 32-bit integer at the top of the
* stack (big-endian) becomes the nearest IEEE single (ties to even), in
* place. The magnitude goes to __packf with the exponent of 2^31 at its top
* bit (E = 158). The frame is fpack.s's first eight bytes, then the
* caller's X (8,x), the return address (10,x) and the operand (12,x).
__ultof pshx
        clra                            no sign
        bra     frame.ltof
__ltof  pshx
        tsy
        ldaa    4,y                     the sign
frame.ltof pshx                         eight bytes of locals
        pshx
        pshx
        pshx
        tsx
        staa    6,x
        ldd     12,x
        std     0,x
        ldd     14,x
        std     2,x
        tst     6,x
        bpl     pack.ltof
        com     0,x                     the magnitude of a negative value
        com     1,x                     (that of $80000000 is 2^31, right
        com     2,x                     as unsigned)
        com     3,x
        ldd     2,x
        addd    #1
        std     2,x
        ldd     0,x
        adcb    #0
        adca    #0
        std     0,x
pack.ltof ldd #158
        std     4,x
        jsr     __packf
        ldd     0,x
        std     12,x
        ldd     2,x
        std     14,x
        ldab    #8
        abx
        txs
        pulx
        rts
*@frame __ltof 10 calls __packf
*@frame __ultof 10 calls __packf

* __mull: a * b, the low 32 bits of the product, which are the same for
* signed and unsigned operands. The caller pushes a, then b (big-endian);
* the product replaces a and b is dropped. With a = AH*65536 + AL and
* b = BH*65536 + BL the product is AL*BL + 65536 * S, where S (16 bits)
* is AH*BL + AL*BH + AL*BL's high word. A high word of 0 adds nothing to S
* and one of $FFFF (a negative int widened) takes the other operand's low
* word off, so the product of two widened ints needs the four 8 x 8
* products (mul) of AL*BL only; any other high word costs three more, the
* terms of its 16-bit product with the other low word. With the bytes
* a3 a2 a1 a0 and b3 b2 b1 b0 (a3 the highest): AH*BL mod 65536 is a2*b0
* + 256 * (a3*b0 + a2*b1), AL*BL is a0*b0 + 256 * (a1*b0 + a0*b1) +
* 65536 * a1*b1. Bytes of the operands that are no longer needed hold the
* partial sums, so nothing outside the frame is written.
__mull  pshx                            X is the caller's; ours points at
        tsx                             4,x b3 b2 b1 b0   8,x a3 a2 a1 a0
        ldd     8,x                     S = AH*BL ...
        beq     a_zero.mull
        cpd     #$FFFF
        bne     a_product.mull
        clra
        clrb
        subd    6,x
        bra     a_done.mull
a_zero.mull ldd 4,x                     AH = 0 leaves S = 0 in its place
        bne     b_high.mull
        ldaa    10,x                    BH = 0 too: S = a1*b1
        ldab    6,x
        mul
        std     8,x
        bra     middle.mull
a_product.mull ldaa 8,x                 a3*b0
        ldab    7,x
        mul
        stab    8,x                     (a3 is done)
        ldaa    9,x                     + a2*b1
        ldab    6,x
        mul
        addb    8,x
        stab    8,x
        ldaa    9,x                     the high byte of those + a2*b0
        ldab    7,x
        mul
        adda    8,x
a_done.mull std 8,x                     S in AH's place
        ldd     4,x                     ... + AL*BH
        beq     low.mull
b_high.mull cpd #$FFFF
        bne     b_product.mull
        ldd     8,x
        subd    10,x
        bra     b_done.mull
b_product.mull ldaa 11,x                a0*b3
        ldab    4,x
        mul
        stab    4,x                     (b3 is done)
        ldaa    10,x                    + a1*b2
        ldab    5,x
        mul
        addb    4,x
        stab    4,x
        ldaa    11,x                    the high byte of those + a0*b2
        ldab    5,x
        mul
        adda    4,x
        addd    8,x
b_done.mull std 8,x
low.mull ldaa   10,x                    ... + a1*b1
        ldab    6,x
        mul
        addd    8,x
        std     8,x
middle.mull ldaa 10,x                   M = a1*b0 + a0*b1, 17 bits
        ldab    7,x
        mul
        std     4,x                     (BH is done)
        ldaa    11,x
        ldab    6,x
        mul
        addd    4,x
        std     4,x
        bcc     last.mull
        inc     8,x                     M's 17th bit: S += 256
last.mull ldaa  11,x                    a0*b0
        ldab    7,x
        mul
        stab    11,x                    byte 0 of the result
        adda    5,x                     byte 1: a0*b0's high byte + M's low
        staa    10,x
        ldab    4,x                     bytes 3 and 2: S + M's high byte
        ldaa    #0                      + the carry (ldaa keeps it)
        adcb    #0
        adca    #0
        addd    8,x
        std     8,x
        pulx
        puly                            the return address; b is dropped
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __mull 2 calls

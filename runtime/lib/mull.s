* __mull: a * b, the low 32 bits of the product, which are the same for
* signed and unsigned operands. The caller pushes a, then b (big-endian);
* the product replaces a and b is dropped. With the bytes a3 a2 a1 a0 and
* b3 b2 b1 b0 (a3 the highest) the product is the sum of ai*bj shifted by
* i+j bytes, for i+j <= 3: ten 8 x 8 products (mul). Those of i+j = 3 give
* only their low byte (h); the high word S collects those of i+j = 2 and
* h; then the middle pair M = a1*b0 + a0*b1 (17 bits) and a0*b0 complete
* the result. Bytes of the operands that are no longer needed hold h, S
* and M, so nothing outside the frame is written.
__mull  pshx                            X is the caller's; ours points at
        tsx                             4,x b3 b2 b1 b0   8,x a3 a2 a1 a0
        ldaa    11,x                    a0*b3
        ldab    4,x
        mul
        stab    4,x                     h (b3 is done)
        ldaa    10,x                    a1*b2
        ldab    5,x
        mul
        addb    4,x
        stab    4,x
        ldaa    9,x                     a2*b1
        ldab    6,x
        mul
        addb    4,x
        stab    4,x
        ldaa    8,x                     a3*b0
        ldab    7,x
        mul
        addb    4,x
        stab    4,x                     h complete
        ldaa    9,x                     a2*b0 + h*256
        ldab    7,x
        mul
        adda    4,x
        std     8,x                     S (a3 and a2 are done)
        ldaa    11,x                    + a0*b2
        ldab    5,x
        mul
        addd    8,x
        std     8,x
        ldaa    10,x                    + a1*b1
        ldab    6,x
        mul
        addd    8,x
        std     8,x
        ldaa    10,x                    M = a1*b0 + a0*b1
        ldab    7,x
        mul
        std     4,x                     (b3 and b2 are done)
        ldaa    11,x
        ldab    6,x
        mul
        addd    4,x
        std     4,x
        bcc     low.mull
        inc     8,x                     M's 17th bit: S += 256
low.mull ldaa   11,x                    a0*b0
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

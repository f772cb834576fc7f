* __addl, __subl: a + b and a - b on 32-bit operands, the same bits for
* signed and unsigned. The caller pushes a, then b (each big-endian: low
* word first, high word above it); the result replaces a and b's four
* bytes are dropped, so the caller's puld finds the result's high word.
* The low words go first so that the carry runs into the high words.
__addl  tsy                             2,y b   6,y a
        ldd     8,y
        addd    4,y
        std     8,y
        ldd     6,y
        adcb    3,y
        adca    2,y
        std     6,y
        puly                            the return address; b is dropped
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __addl 0 calls
__subl  tsy
        ldd     8,y
        subd    4,y
        std     8,y
        ldd     6,y
        sbcb    3,y
        sbca    2,y
        std     6,y
        puly
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __subl 0 calls
* __negl: -a in place, 0 - a with the borrow carried from the low word
* into the high one (ldd #0 keeps the carry that clra would clear).
__negl  tsy                             2,y a
        clra
        clrb
        subd    4,y
        std     4,y
        ldd     #0
        sbcb    3,y
        sbca    2,y
        std     2,y
        rts
*@frame __negl 0 calls

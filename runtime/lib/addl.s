* __addl: a + b on 32-bit operands, the same bits for signed and unsigned.
* The caller pushes a, then b (each big-endian: low word first, high
* word above it); the result replaces a and b's four bytes are dropped,
* so the caller's puld finds the result's high word. The low words go
* first so that the carry runs into the high words.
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

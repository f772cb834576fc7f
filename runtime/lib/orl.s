* __orl: a | b, the bitwise or of 32-bit operands. The caller pushes a,
* then b (big-endian: low word first); the result replaces a and b is
* dropped.
__orl   tsy                             2,y b   6,y a
        ldd     6,y
        oraa    2,y
        orab    3,y
        std     6,y
        ldd     8,y
        oraa    4,y
        orab    5,y
        std     8,y
        puly                            the return address; b is dropped
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __orl 0 calls

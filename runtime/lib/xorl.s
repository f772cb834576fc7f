* __xorl: a ^ b, the bitwise exclusive or of 32-bit operands. The caller
* pushes a, then b (big-endian: low word first); the result replaces a
* and b is dropped.
__xorl  tsy                             2,y b   6,y a
        ldd     6,y
        eora    2,y
        eorb    3,y
        std     6,y
        ldd     8,y
        eora    4,y
        eorb    5,y
        std     8,y
        puly                            the return address; b is dropped
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __xorl 0 calls

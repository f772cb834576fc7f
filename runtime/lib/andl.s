* __andl: a & b, the bitwise and of 32-bit operands. The caller pushes a,
* then b (big-endian: low word first); the result replaces a and b is
* dropped.
__andl  tsy                             2,y b   6,y a
        ldd     6,y
        anda    2,y
        andb    3,y
        std     6,y
        ldd     8,y
        anda    4,y
        andb    5,y
        std     8,y
        puly                            the return address; b is dropped
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __andl 0 calls

* __andl, __orl, __xorl, __coml: the bitwise operations on 32-bit
* operands. The binary ones take a, then b, pushed by the caller
* (big-endian), leave the result in a's place and drop b; __coml
* complements its one operand in place.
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
__orl   tsy
        ldd     6,y
        oraa    2,y
        orab    3,y
        std     6,y
        ldd     8,y
        oraa    4,y
        orab    5,y
        std     8,y
        puly
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __orl 0 calls
__xorl  tsy
        ldd     6,y
        eora    2,y
        eorb    3,y
        std     6,y
        ldd     8,y
        eora    4,y
        eorb    5,y
        std     8,y
        puly
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __xorl 0 calls
__coml  tsy                             2,y a
        com     2,y
        com     3,y
        com     4,y
        com     5,y
        rts
*@frame __coml 0 calls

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

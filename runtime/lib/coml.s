* __coml: ~a, the complement of a 32-bit operand, in place.
__coml  tsy                             2,y a
        com     2,y
        com     3,y
        com     4,y
        com     5,y
        rts
*@frame __coml 0 calls

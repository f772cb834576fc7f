* __muli, __mulu: D = D * Y, the low 16 bits of the product, which are the
* same for signed and unsigned operands. Built from three 8 x 8 products:
* (ah*256 + al) * (bh*256 + bl) = al*bl + 256 * (ah*bl + al*bh) mod 65536.
__muli
__mulu  pshx
        pshy
        pshb
        psha
        tsx                             0,x ah  1,x al  2,x bh  3,x bl
        ldaa    1,x
        ldab    2,x
        mul
        stab    2,x                     low byte of al*bh
        ldaa    0,x
        ldab    3,x
        mul
        addb    2,x
        stab    2,x                     high byte of the result, so far
        ldaa    1,x
        ldab    3,x
        mul
        adda    2,x
        pulx                            drop the operands
        pulx
        pulx                            the caller's X
        rts
*@frame __muli 6 calls
*@frame __mulu 6 calls

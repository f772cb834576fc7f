* __muli, __mulu: D = D * Y, the low 16 bits of the product, which are the
* same for signed and unsigned operands. Two operands below 256 take one
* 8 x 8 product; any others three:
* (ah*256 + al) * (bh*256 + bl) = al*bl + 256 * (ah*bl + al*bh) mod 65536.
* Only the low bytes of the two cross products count: they are summed in
* Y's low byte (aby), so no byte of the sum needs a store and a reload.
__muli
__mulu  tsta
        bne     general.muli
        pshb
        xgdy                            D = b, Y = a
        tsta
        bne     drop.muli
        pula                            al
        mul                             al * bl
        rts
drop.muli ins                           the product commutes: D = b, Y = a
general.muli pshx
        pshb
        xgdy                            D = b, Y = a
        pshb
        tsx                             0,x bl  1,x al
        ldab    1,x
        mul                             bh * al
        xgdy                            Y's low byte: the cross sum; D = a
        ldab    0,x
        mul                             ah * bl
        aby
        pula                            bl
        pulb                            al
        mul
        pshy                            1,x: the cross sum
        adda    1,x
        pulx                            drop it
        pulx                            the caller's X
        rts
*@frame __muli 4 calls
*@frame __mulu 4 calls

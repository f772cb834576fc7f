* __lsld: D = D << Y. Y is read as unsigned: 16 or more gives 0.
__lsld  cpy     #16
        bhs     to_zero.lsld
        cpy     #8
        blo     bits.lsld
        tba                             a whole byte at once
        clrb
        xgdy
        subd    #8
        xgdy
bits.lsld cpy   #0
        beq     done.lsld
loop.lsld lsld
        dey
        bne     loop.lsld
done.lsld rts
to_zero.lsld clra
        clrb
        rts
*@frame __lsld 0 calls

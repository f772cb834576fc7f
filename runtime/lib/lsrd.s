* __lsrd: D = D >> Y, filling with zero bits. Y is read as unsigned: 16 or
* more gives 0.
__lsrd  cpy     #16
        bhs     to_zero.lsrd
        cpy     #8
        blo     bits.lsrd
        tab
        clra
        xgdy
        subd    #8
        xgdy
bits.lsrd cpy   #0
        beq     done.lsrd
loop.lsrd lsrd
        dey
        bne     loop.lsrd
done.lsrd rts
to_zero.lsrd clra
        clrb
        rts
*@frame __lsrd 0 calls

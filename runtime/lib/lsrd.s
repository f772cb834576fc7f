* __lsrd: D = D >> Y, filling with zero bits. Y is read as unsigned: 16 or
* more gives 0.
* A count below 16 jumps into a row of 15 one-bit shifts, that many from
* its end: three cycles a bit, with no count to keep.
__lsrd  cpy     #16
        bhs     to_zero.lsrd
        xgdy                            D = count, Y = value
        comb                            B = 255 - count (A is 0)
        addd    #row.lsrd-240           D = the row's end - count
        xgdy
        jmp     0,y
row.lsrd lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        lsrd
        rts
to_zero.lsrd clra
        clrb
        rts
*@frame __lsrd 0 calls

* __lsld: D = D << Y. Y is read as unsigned: 16 or more gives 0.
* A count below 16 jumps into a row of 15 one-bit shifts, that many from
* its end: three cycles a bit, with no count to keep.
__lsld  cpy     #16
        bhs     to_zero.lsld
        xgdy                            D = count, Y = value
        comb                            B = 255 - count (A is 0)
        addd    #row.lsld-240           D = the row's end - count
        xgdy
        jmp     0,y
row.lsld lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        lsld
        rts
to_zero.lsld clra
        clrb
        rts
*@frame __lsld 0 calls

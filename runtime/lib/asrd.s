* __asrd: D = D >> Y, copying the sign bit. Y is read as unsigned: 16 or
* more gives all sign bits (0 or -1), as 15 places do. The count jumps
* into a row of 15 one-bit shifts (asra, rorb), that many from its end:
* four cycles a bit, with no count to keep.
__asrd  cpy     #16
        blo     short.asrd
        ldy     #15
short.asrd xgdy                         D = count, Y = value
        comb                            B = 255 - count (A is 0)
        lsld                            D = 2 * (255 - count)
        addd    #row.asrd-480           D = the row's end - 2 * count
        xgdy
        jmp     0,y
row.asrd asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        asra
        rorb
        rts
*@frame __asrd 0 calls

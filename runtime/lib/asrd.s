* __asrd: D = D >> Y, copying the sign bit. Y is read as unsigned: 16 or
* more gives all sign bits (0 or -1).
__asrd  cpy     #16
        blo     short.asrd
        ldy     #15                     15 places leave only sign bits
short.asrd cpy  #8
        blo     bits.asrd
        tab
        clra
        tstb
        bpl     byte_done.asrd
        coma
byte_done.asrd xgdy
        subd    #8
        xgdy
bits.asrd cpy   #0
        beq     done.asrd
loop.asrd asra
        rorb
        dey
        bne     loop.asrd
done.asrd rts
*@frame __asrd 0 calls

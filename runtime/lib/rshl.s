* __rshl, __rshul: a >> n for a 32-bit a and an int count n, pushed in
* that order (a big-endian); the result replaces a and the count is
* dropped. __rshl copies the sign bit in, __rshul zeros. Counts outside
* 0..31 (negative ones too, read as unsigned) give what a shift by 32
* would: all sign bits, or 0. Once the count is known to be below 32 its
* high byte is free for the fill byte (0 or $FF); a count of 16 or more
* moves a word, 8 or more a byte, and the rest (0..7) goes a bit at a
* time, the bit coming in from the fill.
__rshl  tsy                             2,y n   4,y a
        ldd     2,y
        cpd     #32
        bhs     sign.rshl
        tst     4,y
        bpl     shift.rshl              n < 32: its high byte 2,y is 0 already
        com     2,y
        bra     shift.rshl
__rshul tsy
        ldd     2,y
        cpd     #32
        bhs     zero.rshl
shift.rshl
        bitb    #16
        beq     byte.rshl
        ldd     4,y
        std     6,y
        ldaa    2,y
        tab
        std     4,y
        ldab    3,y
byte.rshl bitb  #8
        beq     bits.rshl
        ldaa    6,y
        staa    7,y
        ldaa    5,y
        staa    6,y
        ldaa    4,y
        staa    5,y
        ldaa    2,y
        staa    4,y
bits.rshl andb  #7
        beq     done.rshl
        ldaa    2,y                     each asla puts the fill's bit in C
loop.rshl asla                          (7 of them at most)
        ror     4,y
        ror     5,y
        ror     6,y
        ror     7,y
        decb
        bne     loop.rshl
done.rshl puly                          the return address; n is dropped
        ins
        ins
        jmp     0,y
sign.rshl tst   4,y
        bpl     zero.rshl
        ldd     #-1
        bra     fill.rshl
zero.rshl clra
        clrb
fill.rshl std   4,y
        std     6,y
        bra     done.rshl
*@frame __rshl 0 calls
*@frame __rshul 0 calls

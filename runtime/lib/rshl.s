* __rshl, __rshul: a >> n for a 32-bit a and an int count n, pushed in
* that order (a big-endian); the result replaces a and the count is
* dropped. __rshl copies the sign bit in, __rshul zeros. Counts outside
* 0..31 (negative ones too, read as unsigned) give what a shift by 32
* would: all sign bits, or 0.
* Once the count is known to be below 32, its high byte (2,y) holds the
* fill byte (0 or $FF); its low byte (3,y) keeps the count until the byte
* move of a back shift puts there the byte E it pushes out below a. Whole bytes move first (16, then 8), and the
* rest of the count (0..7) goes a bit at a time; a rest of 6 or 7 bits
* moves one byte more and shifts back left by 8 - rest through E (a shift
* by 15 is a word move, a byte move and one bit). B's sign bit marks that
* byte move.
__rshl  tsy                             2,y n   4,y a
        ldd     2,y
        cpd     #32
        bhs     sign.rshl
        tst     4,y
        bpl     positive.rshl           n < 32: its high byte 2,y is 0
        com     2,y
positive.rshl cmpb #1
        bne     shift.rshl
        asr     4,y                     one bit, the commonest count
one.rshl ror    5,y
        ror     6,y
        ror     7,y
        puly
        ins
        ins
        jmp     0,y
sign.rshl tst   4,y
        bpl     zero.rshl
        ldd     #-1
        bra     fill.rshl
__rshul tsy
        ldd     2,y
        cpd     #32
        bhs     zero.rshl
        cmpb    #1
        bne     shift.rshl
        lsr     4,y
        bra     one.rshl
zero.rshl clra
        clrb
fill.rshl std   4,y
        std     6,y
        puly
        ins
        ins
        jmp     0,y
shift.rshl bitb #16
        beq     byte.rshl
        ldd     4,y                     a word
        std     6,y
        ldaa    2,y
        tab
        std     4,y
        ldab    3,y                     the count again
byte.rshl bitb  #8
        beq     bits.rshl
more.rshl ldaa  6,y                     a byte
        staa    7,y
        ldaa    5,y
        staa    6,y
        ldaa    4,y
        staa    5,y
        ldaa    2,y
        staa    4,y
        tstb
        bmi     back.rshl
bits.rshl andb  #7
        beq     done.rshl
        cmpb    #6
        bhs     extra.rshl
        ldaa    2,y                     each asla puts the fill's bit in C
right.rshl asla                         (5 of them at most)
        ror     4,y
        ror     5,y
        ror     6,y
        ror     7,y
        decb
        bne     right.rshl
        bra     done.rshl
extra.rshl orab #$80                    a byte more, then back; E is the
        ldaa    7,y                     byte it pushes out
        staa    3,y
        bra     more.rshl
back.rshl andb  #7                      8 - rest: 1 or 2 bits left, E's high
        negb                            bits coming in
        addb    #8
left.rshl lsl   3,y
        rol     7,y
        rol     6,y
        rol     5,y
        rol     4,y
        decb
        bne     left.rshl
done.rshl puly                          the return address; n is dropped
        ins
        ins
        jmp     0,y
*@frame __rshl 0 calls
*@frame __rshul 0 calls

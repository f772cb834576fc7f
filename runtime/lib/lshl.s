* __lshl: a << n for a 32-bit a and an int count n, pushed in that order
* (a big-endian); the result replaces a and the count is dropped. Counts
* outside 0..31 (negative ones too, read as unsigned) give 0, what a shift
* by 32 would.
* The count's low byte (3,y) keeps the count until the byte move of a
* back shift puts there the byte E it pushes out above a. Whole bytes move first
* (16, then 8), and the rest of the count (0..7) goes a bit at a time; a
* rest of 6 or 7 bits moves one byte more and shifts back right by
* 8 - rest through E. B's sign bit marks that byte move.
__lshl  tsy                             2,y n   4,y a
        ldd     2,y
        cpd     #32
        bhs     zero.lshl
        cmpb    #1
        bne     shift.lshl
        lsl     7,y                     one bit, the commonest count
        rol     6,y
        rol     5,y
        rol     4,y
        puly
        ins
        ins
        jmp     0,y
zero.lshl clra
        clrb
        std     4,y
        std     6,y
        puly
        ins
        ins
        jmp     0,y
shift.lshl bitb #16
        beq     byte.lshl
        ldd     6,y                     a word
        std     4,y
        ldd     #0
        std     6,y
        ldab    3,y                     the count again
byte.lshl bitb  #8
        beq     bits.lshl
more.lshl ldaa  5,y                     a byte
        staa    4,y
        ldaa    6,y
        staa    5,y
        ldaa    7,y
        staa    6,y
        clr     7,y
        tstb
        bmi     back.lshl
bits.lshl andb  #7
        beq     done.lshl
        cmpb    #6
        bhs     extra.lshl
left.lshl lsl   7,y                     (5 bits at most)
        rol     6,y
        rol     5,y
        rol     4,y
        decb
        bne     left.lshl
        bra     done.lshl
extra.lshl orab #$80                    a byte more, then back; E is the
        ldaa    4,y                     byte it pushes out
        staa    3,y
        bra     more.lshl
back.lshl andb  #7                      8 - rest: 1 or 2 bits right, E's low
        negb                            bits coming in
        addb    #8
right.lshl lsr  3,y
        ror     4,y
        ror     5,y
        ror     6,y
        ror     7,y
        decb
        bne     right.lshl
done.lshl puly                          the return address; n is dropped
        ins
        ins
        jmp     0,y
*@frame __lshl 0 calls

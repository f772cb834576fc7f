* __lshl: a << n for a 32-bit a and an int count n, pushed in that order
* (a big-endian); the result replaces a and the count is dropped. Counts
* outside 0..31 (negative ones too, read as unsigned) give 0, what a shift
* by 32 would. A count of 16 or more moves a word, 8 or more a byte, and
* the rest (0..7) goes a bit at a time.
__lshl  tsy                             2,y n   4,y a
        ldd     2,y
        cpd     #32
        bhs     zero.lshl
        bitb    #16
        beq     byte.lshl
        ldd     6,y
        std     4,y
        clra
        clrb
        std     6,y
        ldab    3,y
byte.lshl bitb  #8
        beq     bits.lshl
        ldaa    5,y
        staa    4,y
        ldaa    6,y
        staa    5,y
        ldaa    7,y
        staa    6,y
        clr     7,y
bits.lshl andb  #7
        beq     done.lshl
loop.lshl lsl   7,y
        rol     6,y
        rol     5,y
        rol     4,y
        decb
        bne     loop.lshl
done.lshl puly                          the return address; n is dropped
        ins
        ins
        jmp     0,y
zero.lshl clra
        clrb
        std     4,y
        std     6,y
        bra     done.lshl
*@frame __lshl 0 calls

* __ftol, __ftoul: the IEEE single at the top of the stack becomes a 32-bit
* integer (big-endian, in place), truncated toward zero. __ftol: NaN gives
* 0, values beyond the range $7FFFFFFF or $80000000 by their sign.
* __ftoul: negative values and NaN give 0, values from 2^32 up $FFFFFFFF.
* The limit (the first exponent field too large: 158, or 159) waits on the
* stack and gives way to the sign once it has been compared.
__ftoul tsy
        tst     2,y
        bmi     zero.ftol
        ldab    #159
        bra     convert.ftol
__ftol ldab #158
convert.ftol pshb
        tsy                             0,y limit, 1,y return, 3,y operand
        ldd     3,y
        lsld                            A = the exponent field
        cmpa    #127
        blo     small.ftol              below 1 in magnitude
        cmpa    0,y
        blo     range.ftol
        bra     large.ftol
small.ftol ins
zero.ftol tsy
        ldd     #0
store.ftol std 2,y
        std     4,y
        rts
large.ftol cmpa #255
        bne     saturate.ftol
        ldab    4,y                     a NaN gives 0
        andb    #$7F
        orab    5,y
        orab    6,y
        bne     small.ftol
saturate.ftol ldab 0,y
        ins
        tsy
        cmpb    #158
        bne     ones.ftol               __ftoul
        tst     2,y
        bmi     least.ftol
        ldd     #$FFFF
        std     4,y
        ldd     #$7FFF
        std     2,y
        rts
ones.ftol ldd #$FFFF
        bra     store.ftol
least.ftol ldd #0
        std     4,y
        ldd     #$8000
        std     2,y
        rts
range.ftol ldab 3,y
        stab    0,y                     the sign, for the end
        clr     3,y
        ldab    4,y
        orab    #$80
        stab    4,y                     00 1mmmmmmm mmmmmmmm mmmmmmmm
        suba    #150                    the value is that times 2^(field - 150)
        blo     right.ftol
left.ftol tsta
        beq     sign.ftol
        asl     6,y
        rol     5,y
        rol     4,y
        rol     3,y
        deca
        bra     left.ftol
right.ftol nega                         1 to 23 places
bytes.ftol cmpa #8
        blo     bits.ftol
        ldab    5,y
        stab    6,y
        ldab    4,y
        stab    5,y
        clr     4,y
        suba    #8
        bra     bytes.ftol
bits.ftol tsta
        beq     sign.ftol
        lsr     4,y
        ror     5,y
        ror     6,y
        deca
        bra     bits.ftol
sign.ftol tst 0,y
        bpl     done.ftol
        com     3,y
        com     4,y
        com     5,y
        com     6,y
        ldd     5,y
        addd    #1
        std     5,y
        ldd     3,y
        adcb    #0
        adca    #0
        std     3,y
done.ftol ins
        rts
*@frame __ftol 1 calls
*@frame __ftoul 1 calls

* __divi: D = D / Y, truncated toward zero; -32768 / -1 is -32768. Division
* by zero gives -1, the all-ones quotient that idiv gives for unsigned
* operands.
__divi  pshx
        cpy     #0
        beq     by_zero.divi
        psha
        pshy
        tsx                             0,x divisor high  2,x dividend high
        eora    0,x                     sign bit: the signs differ
        staa    1,x
        ldaa    2,x
        jsr     __divide_magnitudes
        xgdx                            D = the quotient's magnitude
        tsy
        tst     1,y
        bpl     done.divi
        nega
        negb
        sbca    #0
done.divi puly
        ins
        pulx
        rts
by_zero.divi ldd #-1
        pulx
        rts
*@frame __divi 5 calls __divide_magnitudes

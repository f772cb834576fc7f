* __modi: D = D % Y, with the sign of the dividend: -7 % 2 is -1 and
* -32768 % -1 is 0. Remainder by zero gives the dividend, so that
* (a / b) * b + a % b == a holds for b == 0 too.
__modi  pshx
        cpy     #0
        beq     by_zero.modi
        psha                            the dividend's sign
        jsr     __divide_magnitudes
        tsy
        tst     0,y
        bpl     done.modi
        nega
        negb
        sbca    #0
done.modi ins
by_zero.modi pulx
        rts
*@frame __modi 3 calls __divide_magnitudes

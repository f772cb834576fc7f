* __modi: D = D % Y, with the sign of the dividend: -7 % 2 is -1 and
* -32768 % -1 is 0. Remainder by zero gives the dividend, so that
* (a / b) * b + a % b == a holds for b == 0 too (idiv's remainder by zero
* is not defined, so that case never reaches it). The divisor's sign does
* not matter: idiv takes its magnitude.
__modi  pshx
        xgdx                            X = dividend
        xgdy                            D = divisor, Y = the caller's X
        subd    #0
        bmi     divisor_negative.modi
        beq     by_zero.modi
divisor_positive.modi xgdx              D = dividend, X = |divisor|
        tsta
        bmi     dividend_negative.modi
        idiv
        pulx
        rts
dividend_negative.modi nega
        negb
        sbca    #0
        idiv
        nega
        negb
        sbca    #0
        pulx
        rts
divisor_negative.modi nega
        negb
        sbca    #0
        bra     divisor_positive.modi
by_zero.modi xgdx                       D = dividend
        pulx
        rts
*@frame __modi 2 calls

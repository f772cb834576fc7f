* __divi: D = D / Y, truncated toward zero; -32768 / -1 is -32768. Division
* by zero gives -1, the all-ones quotient that idiv gives for unsigned
* operands. idiv takes the magnitudes (that of -32768 is 32768, which it
* reads correctly as unsigned); each sign pair has its own path, so that
* two non-negative operands reach idiv with no sign work at all. The
* caller's X waits in Y, and two exchanges after idiv put it back in X and
* the quotient in D.
__divi  xgdx                            X = dividend
        xgdy                            D = divisor, Y = the caller's X
        tsta
        bmi     divisor_negative.divi
        xgdx                            D = dividend, X = divisor
        tsta
        bmi     dividend_negative.divi
quotient.divi idiv                      by zero too: the quotient is -1
        xgdy
        xgdx                            D = the quotient, X as it was
        rts
dividend_negative.divi cpx #0
        beq     quotient.divi           not negated: by zero is -1 always
        nega
        negb
        sbca    #0
divide_negate.divi idiv
        xgdy
        xgdx
        nega
        negb
        sbca    #0
        rts
divisor_negative.divi nega
        negb
        sbca    #0
        xgdx                            D = dividend, X = |divisor|
        tsta
        bpl     divide_negate.divi
        nega                            both negative
        negb
        sbca    #0
        bra     quotient.divi
*@frame __divi 0 calls

* The division shared by __divi and __modi. D = dividend, Y = divisor (not
* 0): X = |D| / |Y|, D = |D| % |Y|. The magnitude of -32768 is 32768,
* which idiv reads correctly as unsigned.
__divide_magnitudes tsta
        bpl     dividend_positive.divmag
        nega
        negb
        sbca    #0
dividend_positive.divmag xgdy           D = divisor, Y = |dividend|
        tsta
        bpl     divisor_positive.divmag
        nega
        negb
        sbca    #0
divisor_positive.divmag xgdx
        xgdy
        idiv
        rts
*@frame __divide_magnitudes 0 calls

* __negf: -a in IEEE single: the sign bit of the operand at the top of the
* stack flips in place, for every value, NaNs and zeros included.
__negf  tsy
        ldaa    2,y
        eora    #$80
        staa    2,y
        rts
*@frame __negf 0 calls

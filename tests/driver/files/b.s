* b.s: a routine in assembly, for mixing with C units.
        sect    0
_b_routine
        ldd     #66
        rts

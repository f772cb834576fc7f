* first.s: one more than _second.
_first  jsr     _second
        addd    #1
        rts

* second.s
_second ldd     #40
        rts

* A main that only returns 0, so the data of the unit can be dumped.
        sect    0
_main   clra
        clrb
        rts

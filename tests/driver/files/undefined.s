* undefined.s: refers to a routine nothing defines.
        sect    0
_caller jsr     _nowhere
        rts

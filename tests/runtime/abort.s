* abort() ends the run with status 134; falling through would give 1.

_main   pshx
        jsr     _abort
        pulx
        ldd     #1
        rts

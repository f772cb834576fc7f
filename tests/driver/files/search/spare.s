* spare.s: asked for together with _first.
_spare  ldd     #7
        rts

* own.s: the program's own _second, which the library's must not replace.
        sect    0
_second ldd     #2
        rts

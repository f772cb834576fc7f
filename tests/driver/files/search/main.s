* main.s: exits with _first() + _spare() (48 from the library's modules).
        sect    0
_main   jsr     _spare
        pshb
        psha
        jsr     _first
        tsx
        addd    0,x
        pulx
        rts

* main.s: exits with _word() + ___format(), which tell the variants taken.
        sect    0
_main   jsr     ___format
        pshb
        jsr     _word
        tsx
        addb    0,x
        ins
        clra
        rts

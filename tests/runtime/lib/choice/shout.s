* Assembly written by hand that calls printf: its formats are unknown.
        sect    0
_shout  ldd     #text.shout
        pshb
        psha
        jsr     _printf
        ins
        ins
        rts
*@frame _shout 2 calls _printf
text.shout fcc "asm"
        fcb     10,0

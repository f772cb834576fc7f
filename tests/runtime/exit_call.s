* exit(300) called from deep inside the program, with values saved on the
* stack, ends the run at once with the low byte of 300, 44. Returning to
* main would give status 1.

_main   jsr     nested
        ldd     #1
        rts
nested  pshx
        pshy
        ldy     #300
        pshy
        jsr     _exit
        pulx
        puly
        pulx
        rts

* int getchar(void): the next input byte (0-255), or -1 (EOF) once the input
* has ended. nobusim sets IDLE for good at the end of its standard input; a
* real SCI sets IDLE on an idle line, so on a board the wait for input
* should ignore IDLE. The SCI's addresses and bits are crt.s's.
_getchar ldab   CRT_SCSR
        bitb    #CRT_RDRF
        bne     byte.getchar
        bitb    #CRT_IDLE
        beq     _getchar
        ldd     #-1
        rts
byte.getchar ldab CRT_SCDR
        clra
        rts
*@frame _getchar 0 calls

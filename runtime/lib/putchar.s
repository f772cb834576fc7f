* int putchar(int c): sends the low byte of c once the transmitter is free
* and returns it as an unsigned char. The SCI's addresses are crt.s's.
_putchar tsy
wait.putchar ldaa CRT_SCSR              TDRE is bit 7: N set when free
        bpl     wait.putchar
        ldab    3,y
        stab    CRT_SCDR
        clra
        rts
*@frame _putchar 0 calls

* int strcmp(const char *a, const char *b): the difference of the first
* bytes that differ, read as unsigned char; 0 for equal strings.
_strcmp tsy
        ldx     2,y
        ldy     4,y
loop.strcmp ldab 0,x
        cmpb    0,y
        bne     differ.strcmp
        tstb
        beq     equal.strcmp
        inx
        iny
        bra     loop.strcmp
equal.strcmp clra
        rts
differ.strcmp clra
        subb    0,y
        sbca    #0
        rts
*@frame _strcmp 0 calls

* void *memset(void *to, int c, size_t n): n bytes of (unsigned char) c;
* returns to.
_memset tsy
        ldx     2,y
        ldab    5,y
        ldy     6,y
        beq     done.memset
loop.memset stab 0,x
        inx
        dey
        bne     loop.memset
done.memset tsy
        ldd     2,y
        rts
*@frame _memset 0 calls

* void *memcpy(void *to, const void *from, size_t n): returns to.
_memcpy tsy
        ldx     2,y
        ldd     6,y
        ldy     4,y
        jsr     __asgnblk
        tsy
        ldd     2,y
        rts
*@frame _memcpy 0 calls __asgnblk

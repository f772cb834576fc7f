* size_t strlen(const char *s)
_strlen tsy
        ldx     2,y
loop.strlen ldab 0,x
        beq     end.strlen
        inx
        bra     loop.strlen
end.strlen xgdx
        subd    2,y
        rts
*@frame _strlen 0 calls

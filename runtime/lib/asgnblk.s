* __asgnblk: copies D bytes from the address in Y to the address in X (the
* caller reloads X afterwards). 0 bytes copy nothing. An odd byte goes
* first, then whole words; the count waits on the stack while D moves them.
__asgnblk lsrd                          D = words, C = an odd byte
        bcc     words.asgnblk
        pshb
        psha
        ldaa    0,y
        staa    0,x
        inx
        iny
        pula
        pulb
words.asgnblk cpd #0
        beq     done.asgnblk
loop.asgnblk pshb
        psha
        ldd     0,y
        std     0,x
        inx
        inx
        iny
        iny
        pula
        pulb
        subd    #1
        bne     loop.asgnblk
done.asgnblk rts
*@frame __asgnblk 2 calls

* int setjmp(jmp_buf env): keeps the stack pointer and the place to return
* to in env and returns 0. void longjmp(jmp_buf env, int value): returns
* from that call of setjmp once more, with value (1 for 0); the function
* that called setjmp must not have returned. Compiled code keeps nothing
* in a register across a call (it sets X, its frame pointer, again after
* each one), so these two words are the whole state. Written here because
* C cannot reach the stack pointer.
        sect    0
_setjmp tsy                             Y = SP + 1: the return address at 0,y
        ldx     2,y                     env
        sty     0,x
        ldd     0,y
        std     2,x
        clra
        clrb
        rts
*@frame _setjmp 0 calls

_longjmp tsy
        ldx     2,y                     env
        ldd     4,y                     value
        bne     stack.setjmp
        incb
stack.setjmp ldy 0,x                    setjmp's Y, its SP + 1 at entry
        iny
        iny
        tys                             SP = Y - 1: as after setjmp's rts
        ldx     2,x
        jmp     0,x
*@frame _longjmp 0 calls

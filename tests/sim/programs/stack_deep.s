* Pushes 260 bytes from $01FF down, to SP $00FB, and pulls them again. The
* variables end at $0100 (__data_end, as the start-up files mark it), so the
* stack runs into them at the push that makes SP $00FE; without the symbols
* it passes the e9 map's stack room of 128 bytes at SP $017E.
__data_end equ  $0100
        org     $D000
start   lds     #$01FF
        ldx     #260
push    psha
        dex
        bne     push
        ldx     #260
pull    pula
        dex
        bne     pull
        clrb
        stop
        org     $FFFE
        fdb     start

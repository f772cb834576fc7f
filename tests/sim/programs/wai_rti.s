* WAI woken by the real-time interrupt at its fastest rate (every 8192
* cycles): the registers are stacked by WAI, so the handler starts at the
* tick itself. After each wake TCNT is read and logged at $0100; four
* wakes, at 8192 * n + 23 each, then STOP (with TCNT's low byte, 23).
REGS    equ     $1000
TCNT    equ     $0E
TMSK2   equ     $24
TFLG2   equ     $25
RTIF    equ     $40

        org     $0100
log     rmb     8

        org     $C000
start   lds     #$01FF
        ldx     #REGS
        ldy     #log
        ldaa    #RTIF
        staa    TMSK2,x
        cli
sleep   wai
        ldd     TCNT,x
        std     0,y
        iny
        iny
        cpy     #log+8
        bne     sleep
        stop

rti     ldaa    #RTIF
        staa    TFLG2,x
        rti

        org     $FFF0
        fdb     rti
        org     $FFFE
        fdb     start

* Counts real-time interrupts in windows of 2^20 E cycles, one window per
* rate: with the prescaler at 16 TCNT overflows once a window. The counts
* go to $0101-$0104; they must be 128, 64, 32 and 16.
REGS    equ     $1000
TMSK2   equ     $24
TFLG2   equ     $25
PACTL   equ     $26
TOF     equ     $80
RTIF    equ     $40

        org     $0100
ticks   rmb     1
counts  rmb     4

        org     $C000
start   lds     #$01FF
        ldx     #REGS
        ldaa    #RTIF+3
        staa    TMSK2,x         RTII, and E/16 while it can still be set
        ldy     #counts
        clrb
        cli
next    brclr   TFLG2,x TOF next
        ldaa    #TOF
        staa    TFLG2,x
        stab    PACTL,x         the rate for this window
        clr     ticks
window  brclr   TFLG2,x TOF window
        ldaa    ticks
        staa    0,y
        iny
        incb
        cmpb    #4
        bne     next
        stop

rti     ldaa    #RTIF
        staa    TFLG2,x
        inc     ticks
        rti

        org     $FFF0
        fdb     rti
        org     $FFFE
        fdb     start

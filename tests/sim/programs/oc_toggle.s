* OC2 toggles PA6 at TCNT = 1000, 2000, 3000 and 4000 (the prescaler is 1,
* so at those cycles). Its handler reads TCNT first, which measures the
* latency, then port A, and moves TOC2 on; log entries of three bytes
* (TCNT, PORTA) at $0100, four of them, then it stops with status 3.
REGS    equ     $1000
PORTA   equ     $00
TCNT    equ     $0E
TOC2    equ     $18
TCTL1   equ     $20
TMSK1   equ     $22
TFLG1   equ     $23
OC2F    equ     $40

        org     $0100
log     rmb     12
count   rmb     1
logp    rmb     2

        org     $C000
start   lds     #$01FF
        ldx     #REGS
        ldd     #log
        std     logp
        ldaa    #4
        staa    count
        ldd     #1000
        std     TOC2,x
        ldaa    #$40            OM2:OL2 = 01: toggle PA6
        staa    TCTL1,x
        ldaa    #OC2F
        staa    TMSK1,x
        cli
loop    bra     loop

oc2     ldd     TCNT,x
        ldy     logp
        std     0,y
        ldaa    PORTA,x
        staa    2,y
        ldd     TOC2,x
        addd    #1000
        std     TOC2,x
        ldaa    #OC2F
        staa    TFLG1,x
        ldab    #3
        aby
        sty     logp
        dec     count
        beq     done
        rti
done    stop

        org     $FFE6
        fdb     oc2
        org     $FFFE
        fdb     start

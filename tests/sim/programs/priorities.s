* Interrupt priorities and nesting; each handler logs a letter, and the log
* is printed at the end.
*  1. OC2, OC3 and OC4 match at one cycle: taken by fixed priority, "234".
*  2. HPRIO (written with I set) promotes OC4: "423".
*  3. IRQ (--irq 6000) enters a handler that logs "I", spins with I set,
*     clears I and logs "i" at its end. XIRQ (--xirq 6100, X cleared by
*     TAP) comes in the spin regardless: "X". OC2, due during the spin, waits
*     for the CLI: "I", "X", "2", "i".
REGS    equ     $1000
TOC2    equ     $18
TOC3    equ     $1A
TOC4    equ     $1C
TMSK1   equ     $22
TFLG1   equ     $23
SCSR    equ     $2E
SCDR    equ     $2F
HPRIO   equ     $3C

        org     $0100
log     rmb     16
logp    rmb     2

        org     $C000
start   lds     #$01FF
        ldx     #REGS
        ldd     #log
        std     logp
        ldaa    #$70
        staa    TMSK1,x         OC2, OC3 and OC4
        ldd     #$0800
        bsr     compares
        cli
        ldy     #log+3
        bsr     waitlog
        sei
        ldaa    #$0E            PSEL = OC4
        staa    HPRIO,x
        ldd     #$1000
        bsr     compares
        cli
        ldy     #log+6
        bsr     waitlog
        ldaa    #$40            OC2 only, due during the IRQ handler
        staa    TMSK1,x
        ldd     #6050
        std     TOC2,x
        tpa
        anda    #$BF            clear X: XIRQ can come in
        tap
        ldy     #log+10
        bsr     waitlog
        ldy     #log
print   ldaa    0,y
        staa    SCDR,x
        iny
        cpy     #log+10
        bne     print
        ldaa    #10
        staa    SCDR,x
        clrb
        stop

compares std    TOC2,x
        std     TOC3,x
        std     TOC4,x
        rts

waitlog cpy     logp
        bne     waitlog
        rts

logit   ldy     logp
        staa    0,y
        iny
        sty     logp
        rts

oc2     ldaa    #'2
        ldab    #$40
        bra     ocdone
oc3     ldaa    #'3
        ldab    #$20
        bra     ocdone
oc4     ldaa    #'4
        ldab    #$10
ocdone  stab    TFLG1,x
        bsr     logit
        rti

irq     ldaa    #'I
        bsr     logit
        ldab    #60
spin    decb
        bne     spin
        cli
        ldaa    #'i
        bsr     logit
        rti

xirq    ldaa    #'X
        bsr     logit
        rti

        org     $FFE2
        fdb     oc4,oc3,oc2
        org     $FFF2
        fdb     irq,xirq
        org     $FFFE
        fdb     start

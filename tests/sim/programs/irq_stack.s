* An IRQ taken from a loop: the handler stops at once, so --dump shows the
* nine stacked bytes at $01F7-$01FF (CCR, B, A, X, Y, return address) and
* --regs the cycle of the entry. The loop is reached at cycle 16.
        org     $C000
start   lds     #$01FF
        ldaa    #$AA
        ldab    #$BB
        ldx     #$1122
        ldy     #$3344
        cli
loop    bra     loop

irq     stop

        org     $FFF2
        fdb     irq
        org     $FFFE
        fdb     start

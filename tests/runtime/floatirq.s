* Assembled before floatcheck.s: an IRQ handler that divides and adds
* singles itself, so that the routines run again while the main program is
* inside one of them (nobusim asserts IRQ at the cycles the test gives).
* Each result is checked; floatcheck.s enables the interrupt and, at the
* end, fails unless the handler ran and always got the right bits.
FLOAT_IRQ equ   1
        sect    1
float_irq_runs rmb 2
float_irq_wrong rmb 2
        sect    0

float_irq ldy   #$0000                  1 / 3
        pshy
        ldy     #$3F80
        pshy
        ldy     #$0000
        pshy
        ldy     #$4040
        pshy
        jsr     __divf
        ldy     #$0001                  + the smallest subnormal: no change
        pshy
        ldy     #$0000
        pshy
        jsr     __addf
        puly
        pulx
        cpy     #$3EAA
        bne     float_irq_bad
        cpx     #$AAAB
        bne     float_irq_bad
        ldx     float_irq_runs
        inx
        stx     float_irq_runs
        rti
float_irq_bad ldx float_irq_wrong
        inx
        stx     float_irq_wrong
        rti
__vector_irq equ float_irq

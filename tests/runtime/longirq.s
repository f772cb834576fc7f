* Assembled before longops.s: an IRQ handler that runs the 32-bit routines
* itself, so that they run again while the main program is inside one of
* them (nobusim asserts IRQ at the cycles the test gives). Each result is
* checked; longops.s enables the interrupt and, at the end, fails unless
* the handler ran and always got the right result.
LONG_IRQ equ    1
        sect    1
long_irq_runs rmb 2
long_irq_wrong rmb 2
        sect    0

* long_irq_push: pushes the 32-bit value at X as compiled code does (low
* word first). Keeps X.
long_irq_push puly
        ldd     2,x
        pshb
        psha
        ldd     0,x
        pshb
        psha
        jmp     0,y

* long_irq_check: pulls a 32-bit result and compares it with the value at
* X; counts a wrong one. Keeps X.
long_irq_check puly
        pula
        pulb
        cpd     0,x
        bne     high.long_irq
        pula
        pulb
        cpd     2,x
        bne     count.long_irq
        jmp     0,y
high.long_irq ins
        ins
count.long_irq ldd long_irq_wrong
        addd    #1
        std     long_irq_wrong
        jmp     0,y

long_irq ldx    #values.long_irq
        bsr     long_irq_push           -100000 / 7
        ldx     #values.long_irq+4
        bsr     long_irq_push
        jsr     __divl
        ldx     #values.long_irq+8
        bsr     long_irq_check
        ldx     #values.long_irq+12     $DEADBEEF % $12345
        bsr     long_irq_push
        ldx     #values.long_irq+16
        bsr     long_irq_push
        jsr     __modul
        ldx     #values.long_irq+20
        bsr     long_irq_check
        ldx     #values.long_irq+24     $12345678 * $9ABCDEF0
        bsr     long_irq_push
        ldx     #values.long_irq+28
        bsr     long_irq_push
        jsr     __mull
        ldx     #values.long_irq+32
        bsr     long_irq_check
        ldd     long_irq_runs
        addd    #1
        std     long_irq_runs
        rti
values.long_irq fdb $FFFE,$7960,$0000,$0007,$FFFF,$C833
        fdb     $DEAD,$BEEF,$0001,$2345,$0001,$1CE1
        fdb     $1234,$5678,$9ABC,$DEF0,$242D,$2080
__vector_irq equ long_irq

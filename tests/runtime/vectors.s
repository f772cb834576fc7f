* Every vector from $FFD6 to $FFFE against what crtend.s must write: the
* handlers set by name (toc5 through its other name tic4, and cop, one of
* the fault vectors), and for every other vector __vector_default when the
* program defines one (WITH_DEFAULT, from a file before this one), else
* crt.s's __default_interrupt and, for illop, cop and clm, __default_fault.
* main returns the number of wrong vectors.

        sect    1
wrong   rmb     1
        sect    0
_main   clr     wrong
        ldx     #expected
        ldy     #$FFD6
next    ldd     0,y
        cpd     0,x
        beq     same
        inc     wrong
same    inx
        inx
        iny
        iny
        bne     next                    past $FFFE: Y wraps to 0
        ldab    wrong
        clra
        rts

sci_handler rti
tic4_handler rti
tic1_handler rti
xirq_handler rti
cop_handler rti
any_handler rti
__vector_sci equ sci_handler
__vector_tic4 equ tic4_handler
__vector_tic1 equ tic1_handler
__vector_xirq equ xirq_handler
__vector_cop equ cop_handler

        ifdef   WITH_DEFAULT
__vector_default equ any_handler
OTHER   equ     any_handler
FAULT   equ     any_handler
        else
OTHER   equ     __default_interrupt
FAULT   equ     __default_fault
        endif

expected fdb    sci_handler,OTHER,OTHER,OTHER,OTHER     sci spi paie paov tof
        fdb     tic4_handler,OTHER,OTHER,OTHER,OTHER    toc5 toc4 toc3 toc2 toc1
        fdb     OTHER,OTHER,tic1_handler,OTHER,OTHER    tic3 tic2 tic1 rti irq
        fdb     xirq_handler,OTHER,FAULT,cop_handler    xirq swi illop cop
        fdb     FAULT,__start                           clm reset

* A known call tree for --profile: main calls leaf directly, mid twice
* (each calling leaf), an SWI handler that calls leaf, and rec, which
* calls itself to a depth of three. prof.N are source-line labels. ROM and
* L1.prof share addresses with start and main, which name the functions.
ROM     equ     $C000
        org     $C000
start   lds     #$01FF
        jsr     main
        clrb
        stop

L1.prof
main
prof.1:
        bsr     leaf
prof.2:
        bsr     mid
        bsr     mid
prof.3:
        swi
prof.4:
        ldab    #3
        bsr     rec
        rts

mid
prof.10:
        bsr     leaf
        rts

leaf
prof.20:
        nop
        nop
        rts

rec
prof.30:
        decb
        beq     recout
prof.31:
        bsr     rec
recout  rts

handler bsr     leaf
        rti

        org     $FFF6
        fdb     handler
        org     $FFFE
        fdb     start

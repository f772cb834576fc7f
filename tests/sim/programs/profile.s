* A known call tree for --profile: main calls leaf directly, mid twice
* (each calling leaf), an SWI handler that calls leaf, and rec, which
* calls itself to a depth of three, and drop, which pulls its return
* address and its argument and returns by jmp 0,y (main's code after it
* stays main's). prof.N are source-line labels. ROM and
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
prof.5:
        pshb
        pshb
        bsr     drop
        nop
        nop
        nop
        rts

drop    puly
        ins
        ins
        jmp     0,y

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

* Polls the receiver of a line at 9600 baud (--baud 9600 --cycles, input
* "abcdef"): 2083 E cycles a character, byte n complete at cycle 2083 n.
* The program sees "a", then dawdles past "b" and "c", which find RDRF
* still set and are lost (OR). Reading SCSR, then SCDR, takes "a" and
* clears both flags; "d" arrives in time. Then it dawdles past "e" and
* reads SCDR without reading SCSR first: that leaves RDRF set. Last it
* waits for IDLE, once the line has found the input's end after "f", and
* stops with SCSR ($F0: RDRF and IDLE). Results, for --dump:
*   $0100 SCSR after the first delay ($E8)   $0101 the byte ("a")
*   $0102 SCSR after that read ($C0)         $0103 the next byte ("d")
*   $0104 SCDR read alone ("e")              $0105 SCSR after it ($E0)
REGS    equ     $1000
SCSR    equ     $2E
SCDR    equ     $2F
RDRF    equ     $20
IDLE    equ     $10

        org     $C000
start   lds     #$01FF
        ldx     #REGS
first   brclr   SCSR,x RDRF first
        ldy     #700            * 7 cycles a turn: to about cycle 7000
delay   dey
        bne     delay
        ldaa    SCSR,x
        staa    $0100
        ldaa    SCDR,x
        staa    $0101
        ldaa    SCSR,x
        staa    $0102
next    brclr   SCSR,x RDRF next
        ldaa    SCDR,x
        staa    $0103
        ldy     #400            * past "e" at 10415, before "f" at 12498
wait    dey
        bne     wait
        ldaa    SCDR,x
        staa    $0104
        ldaa    SCSR,x
        staa    $0105
        ldaa    SCDR,x          * now RDRF clears
idle    brclr   SCSR,x IDLE idle
        ldab    SCSR,x
        stop

        org     $FFFE
        fdb     start

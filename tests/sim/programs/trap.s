* An illegal opcode traps through its vector, which the program sets: the
* handler takes the opcode's address from the stack (the return address),
* stores it at $0100 and stops with the opcode as status (65).
        org     $C000
start   lds     #$01FF
        nop
bad     fcb     $41
        stop

trap    tsx
        ldx     7,x
        stx     $0100
        ldab    0,x
        stop

        org     $FFF8
        fdb     trap
        org     $FFFE
        fdb     start

* hello.s: write a greeting on the serial port, then stop with status 0.
SCSR    equ     $102E           serial status: bit 7 is TDRE
SCDR    equ     $102F           serial data

        org     $E000
start   lds     #$00FF
        ldx     #message
next    ldaa    0,x
        beq     done
wait    ldab    SCSR            wait until the transmitter is free
        bitb    #$80
        beq     wait
        staa    SCDR
        inx
        bra     next
done    clra
        clrb
        stop

message fcc     "Hello from the 68HC11!"
        fcb     10,0

        org     $FFFE           reset vector
        fdb     start

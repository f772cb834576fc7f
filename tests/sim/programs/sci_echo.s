* An interrupt-driven serial echo. The SCI handler takes each received byte
* (RIE) into a buffer and sends the buffer from the transmit interrupt
* (TIE), which it turns off when the buffer is empty; the idle-line
* interrupt (ILIE) tells it the input has ended. The main program sleeps in
* WAI until then and stops with the number of bytes echoed.
REGS    equ     $1000
SCCR2   equ     $2D
SCSR    equ     $2E
SCDR    equ     $2F
TIE     equ     $80
RIE     equ     $20
ILIE    equ     $10
TE      equ     $08
RE      equ     $04
RDRF    equ     $20
IDLE    equ     $10

        org     $0000
head    rmb     2
tail    rmb     2
done    rmb     1
        org     $0100
buffer  rmb     200

        org     $C000
start   lds     #$01FF
        ldx     #REGS
        ldd     #buffer
        std     head
        std     tail
        clr     done
        ldaa    #RIE+ILIE+TE+RE
        staa    SCCR2,x
        cli
sleep   tst     done
        bne     finish
        wai
        bra     sleep
finish  ldd     tail
        subd    #buffer
        stop

sci     ldaa    SCSR,x
        bita    #RDRF
        beq     noinput
        ldab    SCDR,x
        ldy     tail
        stab    0,y
        iny
        sty     tail
        bset    SCCR2,x TIE
        bra     send
noinput bita    #IDLE
        beq     send
        bclr    SCCR2,x RIE+ILIE
        inc     done
send    brclr   SCCR2,x TIE return
        ldy     head
        cpy     tail
        beq     empty
        ldab    0,y
        stab    SCDR,x
        iny
        sty     head
        rti
empty   bclr    SCCR2,x TIE
return  rti

        org     $FFD6
        fdb     sci
        org     $FFFE
        fdb     start

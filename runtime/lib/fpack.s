* What the IEEE single routines that make a new value share (__addf,
* __subf, __mulf, __divf, __ltof, __ultof): rounding to nearest even and
* packing, and the sticky right shift. It works on the caller's frame at X,
* which holds
*     0,x  M: a 32-bit magnitude, big-endian
*     4,x  E: its exponent, signed: the value is M * 2^(E - 158), so that M
*          with its top bit set has the biased exponent E
*     6,x  S: the sign in bit 7
* (fbinop.s has the rest of the binary routines' frame). Nothing is kept in
* memory outside the stack, so the routines may run in an interrupt handler
* while main is inside one of them.

* __packf: rounds M, E, S to the nearest single (ties to even) and leaves
* its bits in 0,x..3,x. M is normalised here, so it may hold its leading
* one anywhere; its lowest bit must be set if anything below it was lost.
* Too large an exponent gives infinity, too small a subnormal or zero.
__packf ldd 0,x
        bne     bytes.fpack
        ldd     2,x
        bne     bytes.fpack
        ldaa    6,x                     a zero magnitude: a zero of sign S
        anda    #$80
        staa    0,x
        rts
bytes.fpack tst 0,x                     whole bytes to the left first
        bne     bits.fpack
        ldd     1,x
        std     0,x
        ldab    3,x
        stab    2,x
        clr     3,x
        ldd     4,x
        subd    #8
        std     4,x
        bra     bytes.fpack
bits.fpack ldd  0,x                     then bits, the high word in D,
        bmi     lead.fpack              counted in Y
        ldy     #0
bit.fpack asl 3,x
        rol     2,x
        rolb
        rola
        iny
        tsta
        bpl     bit.fpack
        std     0,x
        xgdy
        coma                            E - count
        comb
        addd    #1
        addd    4,x
        std     4,x
lead.fpack ldd 4,x
        bgt     range.fpack
        ldd     #1                      E < 1: subnormal, shift right 1 - E
        subd    4,x
        tsta
        beq     tiny.fpack
        ldab    #255
tiny.fpack pshx
        puly
        bsr     __fshr
        ldd     #1
        std     4,x
        bra     round.fpack
range.fpack cpd #255
        bge     huge.fpack
* The 24 bits to keep are 0,x..2,x, the byte below them decides. The high
* word of the result is (E - 1) * 128 plus the top byte of the mantissa
* (its leading one adds the last 1 to the exponent, a subnormal has none)
* plus the carry of the rounding, which may carry into the exponent.
round.fpack ldd 4,x
        subd    #1
        tba
        clrb
        lsra
        rorb
        addb    0,x
        adca    #0
        xgdy                            Y = the high word before rounding
        ldab    3,x
        cmpb    #$80
        blo     down.fpack
        bhi     up.fpack
        ldab    2,x                     a tie: to the even neighbour
        lsrb
        bcc     down.fpack
up.fpack ldd 1,x
        addd    #1
        bra     store.fpack
down.fpack ldd 1,x
        clc
store.fpack std 2,x
        xgdy                            D = the high word; the flags stay
        adcb    #0
        adca    #0
sign.fpack std 0,x
        ldaa    6,x
        anda    #$80
        oraa    0,x
        staa    0,x
        rts
huge.fpack ldd #0
        std     2,x
        ldd     #$7F80
        bra     sign.fpack
*@frame __packf 2 calls __fshr

* __fshr: shifts the 32 bits at Y right by B places, ORing every bit shifted
* out into the lowest bit (so that rounding still sees that something was
* there). Counts past 32 leave 1 or 0. Keeps X and Y.
__fshr  clra                            A: the bits shifted out
        cmpb    #32
        bls     byte.fpack
        ldab    #32
byte.fpack cmpb #8
        blo     sbit.fpack
        oraa    3,y
        pshb
        ldab    2,y
        stab    3,y
        ldab    1,y
        stab    2,y
        ldab    0,y
        stab    1,y
        clr     0,y
        pulb
        subb    #8
        bra     byte.fpack
sbit.fpack tstb
        beq     sticky.fpack
        lsr     0,y
        ror     1,y
        ror     2,y
        ror     3,y
        bcc     next.fpack
        oraa    #1
next.fpack decb
        bra     sbit.fpack
sticky.fpack tsta
        beq     done.fpack
        ldab    3,y
        orab    #1
        stab    3,y
done.fpack rts
*@frame __fshr 1 calls

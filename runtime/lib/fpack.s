* The parts the IEEE single routines share (__addf, __subf, __mulf,
* __divf, __ltof, __ultof): unpacking the operands, the sticky right shift,
* rounding to nearest even and packing, NaN propagation and the common
* ends of the binary routines. Everything works on the caller's frame at
* X, which holds
*     0,x  M: a 32-bit magnitude, big-endian
*     4,x  E: its exponent, signed: the value is M * 2^(E - 158), so that M
*          with its top bit set has the biased exponent E
*     6,x  S: the sign in bit 7
* and, for the binary routines (twelve bytes of locals, then the caller's
* X, the return address, b and a):
*    12,x  the caller's X   14,x the return address
*    16,x  b               20,x a, where the result goes
* Nothing is kept in memory outside the stack, so the routines may run in
* an interrupt handler while main is inside one of them.

* __packf: rounds M, E, S to the nearest single (ties to even) and leaves
* its bits in 0,x..3,x. M is normalised here, so it may hold its leading
* one anywhere; its lowest bit must be set if anything below it was lost.
* Too large an exponent gives infinity, too small a subnormal or zero.
__packf ldd     0,x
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
bit.fpack asl   3,x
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
lead.fpack ldd  4,x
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
up.fpack ldd    1,x
        addd    #1
        bra     store.fpack
down.fpack ldd  1,x
        clc
store.fpack std 2,x
        xgdy                            D = the high word; the flags stay
        adcb    #0
        adca    #0
sign.fpack std  0,x
        ldaa    6,x
        anda    #$80
        oraa    0,x
        staa    0,x
        rts
huge.fpack ldd  #0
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

* __funpk2: with the binary frame at X, unpacks a and b (finite, not
* zero) in place into 00 1mmmmmmm mmmmmmmm mmmmmmmm, a subnormal's leading
* one moved up to bit 23, and leaves their exponents in 8,x and 10,x: the
* field, less one for each place a subnormal moved (from 1, the scale of
* the smallest normal).
__funpk2 ldd    20,x
        lsld
        clr     20,x
        tab
        clra
        std     8,x
        bne     anormal.fpack
        ldab    #1
asub.fpack asl  23,x
        rol     22,x
        rol     21,x
        subd    #1
        tst     21,x
        bpl     asub.fpack
        std     8,x
        bra     b.fpack
anormal.fpack ldab 21,x
        orab    #$80
        stab    21,x
b.fpack ldd     16,x
        lsld
        clr     16,x
        tab
        clra
        std     10,x
        bne     bnormal.fpack
        ldab    #1
bsub.fpack asl  19,x
        rol     18,x
        rol     17,x
        subd    #1
        tst     17,x
        bpl     bsub.fpack
        std     10,x
        rts
bnormal.fpack ldab 17,x
        orab    #$80
        stab    17,x
        rts
*@frame __funpk2 0 calls

* __fnan: with the binary frame at X, C set when a or b is a NaN; the
* result, that NaN made quiet (a's if both are), is then in a's place.
__fnan  pshx
        puly
        ldab    #20
        aby
        bsr     isnan.fpack
        bcs     quiet.fpack
        pshx
        puly
        ldab    #16
        aby
        bsr     isnan.fpack
        bcc     nonan.fpack
        ldd     16,x
        std     20,x
        ldd     18,x
        std     22,x
quiet.fpack ldaa 21,x
        oraa    #$40
        staa    21,x
        sec
nonan.fpack rts
* C set when the single at Y is a NaN: all ones in the exponent, a fraction.
isnan.fpack ldd 0,y
        anda    #$7F
        cpd     #$7F80
        bhi     yes.fpack
        blo     no.fpack
        ldd     2,y
        bne     yes.fpack
no.fpack clc
        rts
yes.fpack sec
        rts
*@frame __fnan 2 calls

* The ends of the binary routines, reached by jmp with the frame at X.
* __fretn: the default NaN. __freti: infinity of sign S. __fretz: zero of
* sign S. __fretm: M as the result. __fret: the result already in a's
* place. Each drops b and the locals, so that the result is at the top of
* the caller's stack, and returns with the caller's X.
__fretn ldd     #$7FC0
        std     20,x
        ldd     #0
        std     22,x
        bra     __fret
__freti ldd     #$7F80
        bra     signed.fpack
__fretz ldd     #0
signed.fpack std 0,x
        ldd     #0
        std     2,x
        ldaa    6,x
        anda    #$80
        oraa    0,x
        staa    0,x
__fretm ldd     0,x
        std     20,x
        ldd     2,x
        std     22,x
__fret  ldd     12,x                    the caller's X and the return
        std     16,x                    address go where b was
        ldd     14,x
        std     18,x
        ldab    #16
        abx
        txs
        pulx
        rts
*@frame __fretn 0 calls
*@frame __freti 0 calls
*@frame __fretz 0 calls
*@frame __fretm 0 calls
*@frame __fret 0 calls

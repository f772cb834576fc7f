* What __addf, __subf, __mulf and __divf share besides fpack.s: unpacking
* the operands, NaN propagation and the common ends. Their frame at X is
* fpack.s's M, E and S, then
*     7,x  a byte of the routine's own
*     8,x  a's exponent      10,x b's exponent
*    12,x  the caller's X    14,x the return address
*    16,x  b                 20,x a, where the result goes
* (twelve bytes of locals, the caller's X, the return address, then the
* operands as the caller pushed them).

* __funpk2: with the binary frame at X, unpacks a and b (finite, not
* zero) in place into 00 1mmmmmmm mmmmmmmm mmmmmmmm, a subnormal's leading
* one moved up to bit 23, and leaves their exponents in 8,x and 10,x: the
* field, less one for each place a subnormal moved (from 1, the scale of
* the smallest normal).
__funpk2 ldd 20,x
        lsld
        clr     20,x
        tab
        clra
        std     8,x
        bne     anormal.fbinop
        ldab    #1
asub.fbinop asl 23,x
        rol     22,x
        rol     21,x
        subd    #1
        tst     21,x
        bpl     asub.fbinop
        std     8,x
        bra     b.fbinop
anormal.fbinop ldab 21,x
        orab    #$80
        stab    21,x
b.fbinop ldd 16,x
        lsld
        clr     16,x
        tab
        clra
        std     10,x
        bne     bnormal.fbinop
        ldab    #1
bsub.fbinop asl 19,x
        rol     18,x
        rol     17,x
        subd    #1
        tst     17,x
        bpl     bsub.fbinop
        std     10,x
        rts
bnormal.fbinop ldab 17,x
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
        bsr     isnan.fbinop
        bcs     quiet.fbinop
        pshx
        puly
        ldab    #16
        aby
        bsr     isnan.fbinop
        bcc     nonan.fbinop
        ldd     16,x
        std     20,x
        ldd     18,x
        std     22,x
quiet.fbinop ldaa 21,x
        oraa    #$40
        staa    21,x
        sec
nonan.fbinop rts
* C set when the single at Y is a NaN: all ones in the exponent, a fraction.
isnan.fbinop ldd 0,y
        anda    #$7F
        cpd     #$7F80
        bhi     yes.fbinop
        blo     no.fbinop
        ldd     2,y
        bne     yes.fbinop
no.fbinop clc
        rts
yes.fbinop sec
        rts
*@frame __fnan 2 calls

* The ends of the binary routines, reached by jmp with the frame at X.
* __fretn: the default NaN. __freti: infinity of sign S. __fretz: zero of
* sign S. __fretm: M as the result. __fret: the result already in a's
* place. Each drops b and the locals, so that the result is at the top of
* the caller's stack, and returns with the caller's X.
__fretn ldd #$7FC0
        std     20,x
        ldd     #0
        std     22,x
        bra     __fret
__freti ldd #$7F80
        bra     signed.fbinop
__fretz ldd #0
signed.fbinop std 0,x
        ldd     #0
        std     2,x
        ldaa    6,x
        anda    #$80
        oraa    0,x
        staa    0,x
__fretm ldd 0,x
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

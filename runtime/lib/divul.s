* __divul, __modul: a / b and a % b on unsigned 32-bit operands, pushed in
* that order (big-endian); the result replaces a and b is dropped. Division
* by zero gives the quotient $FFFFFFFF and the remainder a, as the
* shift-and-subtract division would.
*
* __divmodul is the division they share with __divl and __modl. Each of
* them pushes the caller's X and six bytes of work space, points X at the
* frame (tsx) and calls it:
*   0,x R (the remainder)  4,x count  5,x sign  6,x caller's X
*   8,x return address  10,x b (the divisor)  14,x a (the dividend)
* It leaves the quotient in a's place and the remainder in R, keeps X and
* changes D and Y. A divisor below 65536 takes three 16-bit steps: idiv
* divides a's high word (quotient high word, remainder r < b), fdiv
* divides r * 65536 (q1, remainder r1), and idiv divides s = r1 + a's low
* word, which may need 17 bits: then b comes off once first (s - b fits
* 16 bits, as s < b + 65536) and the quotient's low word gains one. A
* divisor of 65536 or more leaves a quotient below 65536 (below 256 when
* b >= 2^24), so the loop that shifts the dividend into R and subtracts b
* where it goes needs only 16 steps (8), beginning with R = a >> 16 (a >> 8),
* which is less than b. R's shift may carry out a 33rd bit; b then goes in
* surely.
__divul pshx
        pshx
        pshx
        pshx
        tsx
        jsr     __divmodul
return.divul ldy 8,x                    the return address
        ldd     6,x                     the caller's X, just below the result
        std     12,x
        ldab    #12
        abx
        txs
        pulx
        jmp     0,y
*@frame __divul 8 calls __divmodul
__modul pshx
        pshx
        pshx
        pshx
        tsx
        jsr     __divmodul
        ldd     0,x
        std     14,x
        ldd     2,x
        std     16,x
        bra     return.divul
*@frame __modul 8 calls __divmodul
__divmodul ldd  10,x
        bne     long.divmodul
        ldd     12,x
        beq     zero.divmodul
        pshx                            idiv and fdiv need X: Y holds the
        puly                            frame meanwhile
        xgdx                            X = b
        ldd     14,y
        idiv
        stx     14,y                    the quotient's high word
        ldx     12,y
        fdiv                            r * 65536 / b
        stx     0,y                     q1
        addd    16,y                    s = r1 + a's low word
        bcc     last.divmodul
        subd    12,y
        ldx     0,y
        inx
        stx     0,y
last.divmodul ldx 12,y
        idiv
        std     2,y                     the remainder
        xgdx
        addd    0,y
        std     16,y                    the quotient's low word
        clr     0,y
        clr     1,y
        pshy
        pulx
        rts
zero.divmodul ldd 14,x
        std     0,x
        ldd     16,x
        std     2,x
        ldd     #-1
        std     14,x
        std     16,x
        rts
long.divmodul tst 10,x
        bne     top.divmodul
        ldd     14,x                    b < 2^24: 16 steps, R = a's high
        std     2,x                     word, and the quotient's high word
        clra                            is 0
        clrb
        std     14,x
        ldab    #16
        bra     steps.divmodul
top.divmodul ldd 15,x                   b >= 2^24: 8 steps, R = a >> 8, the
        std     2,x                     quotient below 256; a0 goes to the
        ldab    17,x                    top of the word that shifts
        stab    16,x
        ldaa    #8
        staa    4,x
        ldab    14,x
        clra
        staa    17,x
        staa    14,x
        staa    15,x
        bra     loop.divmodul
steps.divmodul stab 4,x
        clrb                            D holds R's high word in the loop
loop.divmodul lsl 17,x                  the next bit of a into R, a 0 into
        rol     16,x                    the quotient
        rol     3,x
        rol     2,x
        rolb
        rola
        bcs     subtract.divmodul       R has 33 bits: b goes in
        cpd     10,x
        blo     next.divmodul
        bne     subtract.divmodul
        psha                            the high words are equal: compare
        ldaa    2,x                     the low ones (pula keeps the flags)
        cmpa    12,x
        bne     low.divmodul
        ldaa    3,x
        cmpa    13,x
low.divmodul pula
        blo     next.divmodul
subtract.divmodul std 0,x
        ldd     2,x
        subd    12,x
        std     2,x
        ldd     0,x
        sbcb    11,x
        sbca    10,x
        inc     17,x                    the quotient bit
next.divmodul dec 4,x
        bne     loop.divmodul
        std     0,x
        rts
*@frame __divmodul 2 calls

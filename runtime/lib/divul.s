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
* divisor of 65536 or more leaves a quotient below 65536, so the loop that
* shifts the dividend into R and subtracts b where it goes needs only 16
* steps, beginning with R = a's high word (less than b). R's shift may
* carry out a 33rd bit; b then goes in surely.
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
long.divmodul ldd 14,x                  R = a's high word; its place will
        std     2,x                     hold the quotient's high word, 0
        clra
        clrb
        std     0,x
        std     14,x
        ldab    #16
        stab    4,x
loop.divmodul lsl 17,x                  the next bit of a into R, a 0 into
        rol     16,x                    the quotient
        rol     3,x
        rol     2,x
        rol     1,x
        rol     0,x
        bcs     subtract.divmodul
        ldd     0,x
        cpd     10,x
        blo     next.divmodul
        bne     subtract.divmodul
        ldd     2,x
        cpd     12,x
        blo     next.divmodul
subtract.divmodul ldd 2,x
        subd    12,x
        std     2,x
        ldd     0,x
        sbcb    11,x
        sbca    10,x
        std     0,x
        inc     17,x                    the quotient bit
next.divmodul dec 4,x
        bne     loop.divmodul
        rts
*@frame __divmodul 2 calls

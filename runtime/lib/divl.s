* __divl, __modl: a / b and a % b on signed 32-bit operands, pushed in that
* order (big-endian); the result replaces a and b is dropped. The quotient
* is truncated toward zero and the remainder takes the dividend's sign.
* Division by zero gives the quotient -1 and the remainder a; $80000000 /
* -1 gives $80000000. Both divide the magnitudes with __divmodul (divul.s
* describes its frame, which these set up the same way) and put the sign
* back.
__divl  pshx
        pshx
        pshx
        pshx
        tsx
        ldd     10,x
        bne     signs.divl
        ldd     12,x
        beq     by_zero.divl
signs.divl ldaa 14,x                    the quotient's sign
        eora    10,x
        staa    5,x
        bsr     magnitudes.divl
        jsr     __divmodul
        tst     5,x
        bpl     return.divl
        clra
        clrb
        subd    16,x
        std     16,x
        ldd     #0
        sbcb    15,x
        sbca    14,x
        std     14,x
return.divl ldy 8,x                     the return address
        ldd     6,x                     the caller's X, just below the result
        std     12,x
        ldab    #12
        abx
        txs
        pulx
        jmp     0,y
by_zero.divl ldd #-1
        std     14,x
        std     16,x
        bra     return.divl
*@frame __divl 8 calls __divmodul
__modl  pshx
        pshx
        pshx
        pshx
        tsx
        ldaa    14,x                    the remainder's sign
        staa    5,x
        bsr     magnitudes.divl
        jsr     __divmodul
        tst     5,x
        bpl     copy.divl
        clra
        clrb
        subd    2,x
        std     2,x
        ldd     #0
        sbcb    1,x
        sbca    0,x
        std     0,x
copy.divl ldd   0,x
        std     14,x
        ldd     2,x
        std     16,x
        bra     return.divl
*@frame __modl 8 calls __divmodul
* |a| and |b| in place; the magnitude of $80000000 is itself, which
* __divmodul reads correctly as unsigned.
magnitudes.divl tst 14,x
        bpl     divisor.divl
        clra
        clrb
        subd    16,x
        std     16,x
        ldd     #0
        sbcb    15,x
        sbca    14,x
        std     14,x
divisor.divl tst 10,x
        bpl     done.divl
        clra
        clrb
        subd    12,x
        std     12,x
        ldd     #0
        sbcb    11,x
        sbca    10,x
        std     10,x
done.divl rts

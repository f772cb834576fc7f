* __cmpl: compares the 32-bit operands a and b (pushed in that order,
* big-endian) and drops both, leaving the flags of the subtraction a - b
* for any branch: Z when equal, C when a < b unsigned, N xor V when a < b
* signed. Where the high words differ their compare decides everything.
* Where they are equal the low words decide as unsigned numbers, so a
* signed branch must see the unsigned order: ldaa sets N to it (N = C,
* V = 0) and leaves C. The return needs no flag-changing instruction.
__cmpl  tsy                             2,y b   6,y a
        ldd     6,y
        cpd     2,y
        bne     done.cmpl
        ldd     8,y
        cpd     4,y
        beq     done.cmpl               Z, and N = V = C = 0
        ldaa    #1                      greater: N = V = 0, C clear
        bcc     done.cmpl
        ldaa    #$80                    less: N = 1, V = 0, C set
done.cmpl puly                          the return address; puly, ins
        ins                             and jmp leave the flags alone
        ins
        ins
        ins
        ins
        ins
        ins
        ins
        jmp     0,y
*@frame __cmpl 0 calls

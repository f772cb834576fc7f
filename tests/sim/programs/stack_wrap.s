* A frame too big for the RAM below the stack: from SP $003F the program
* takes 96 bytes at once, as compiled code does (tsx, subd, txs), so SP
* wraps past $0000 to $FFDF without a byte written; the next push goes to
* ROM. The stack has run into the variables (__data_end $0010) all the
* same, and the report counts the 97 bytes through the wrap.
__data_end equ  $0010
        org     $D000
start   lds     #$003F
        tsx
        xgdx
        subd    #96
        xgdx
        txs
        psha
        pula
        tsx
        xgdx
        addd    #96
        xgdx
        txs
        clrb
        stop
        org     $FFFE
        fdb     start

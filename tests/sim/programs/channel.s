* Sends "hi" and a newline to the profile channel ($1037), one byte per
* store, and stops with status 0: nobusim keeps the bytes in prof.out.
PROFILE equ     $1037
        org     $C000
start   ldx     #text
next    ldaa    0,x
        beq     done
        staa    PROFILE
        inx
        bra     next
done    clrb
        stop
text    fcc     "hi"
        fcb     10,0

        org     $FFFE
        fdb     start

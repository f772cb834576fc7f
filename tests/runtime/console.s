* getchar until the end of input: each byte is printed as two hexadecimal
* digits and a blank, so bytes 0 and $FF show up as themselves and not as
* the end of input. getchar must keep returning -1 once the input has
* ended; the run ends with "end" and a newline.

_main   jsr     _getchar
        cpd     #-1
        beq     console_ended
        tsta                            a byte is 0-255
        bne     console_bad
        jsr     put_hex_byte
        ldab    #' 
        jsr     put_char
        bra     _main
console_ended jsr _getchar
        cpd     #-1
        bne     console_bad
        ldx     #console_end_text
        jsr     put_text
        clra
        clrb
        rts
console_bad ldx #console_bad_text
        jsr     put_text
        ldd     #1
        rts

console_end_text fcc "end"
        fcb     10,0
console_bad_text fcc "getchar returned neither a byte nor -1"
        fcb     10,0

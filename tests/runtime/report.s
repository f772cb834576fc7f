* Reporting for the run-time tests, assembled after crt.s and the test
* driver. Output goes through putchar, called as compiled code calls it, so
* every test exercises putchar too. Failures are counted; test_finish turns
* the count into the exit status.

        sect    1
test_failures rmb 2
        sect    0

* put_char: prints B. Keeps X and Y.
put_char pshx
        pshy
        clra
        pshb
        psha
        jsr     _putchar
        pulx                            the argument
        puly
        pulx
        rts

* put_text: prints the string at X up to its zero byte; X ends on that byte.
put_text ldab   0,x
        beq     put_text_end
        bsr     put_char
        inx
        bra     put_text
put_text_end rts

* put_hex: prints D as four hexadecimal digits. Keeps X and Y.
put_hex pshb
        tab
        bsr     put_hex_byte
        pulb
put_hex_byte pshb
        lsrb
        lsrb
        lsrb
        lsrb
        bsr     put_digit
        pulb
        andb    #$0F
put_digit cmpb  #10
        blo     put_decimal_digit
        addb    #'a-10
        bra     put_char
put_decimal_digit addb #'0
        bra     put_char

* put_space_hex: a blank, then D in hexadecimal.
put_space_hex pshb
        psha
        ldab    #' 
        bsr     put_char
        pula
        pulb
        bra     put_hex

* test_fail: counts one failure (the caller has printed why).
test_fail pshb
        psha
        ldd     test_failures
        addd    #1
        std     test_failures
        pula
        pulb
        rts

* test_finish: prints "cases N" for the D cases run and returns from main
* with the number of failures, at most 255 so that it stays a failing exit
* status.
test_finish pshb
        psha
        ldx     #test_cases_text
        bsr     put_text
        pula
        pulb
        bsr     put_hex
        ldab    #10
        bsr     put_char
        ldd     test_failures
        tsta
        beq     test_finish_status
        ldab    #255
test_finish_status rts
test_cases_text fcc "cases "
        fcb     0

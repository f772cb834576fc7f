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

* report_case: "name first second -> result, want expected" for a table
* entry at X laid out as routine, name, first operand, second operand and
* expected result (a word each), with the result in D; counts a failure.
        sect    1
report_entry rmb 2
        sect    0
report_case stx report_entry
        pshb
        psha
        ldx     2,x
        bsr     put_text
        ldx     report_entry
        ldd     4,x
        bsr     put_space_hex
        ldd     6,x
        bsr     put_space_hex
        ldx     #report_arrow_text
        bsr     put_text
        pula
        pulb
        jsr     put_hex
        ldx     #report_want_text
        bsr     put_text
        ldx     report_entry
        ldd     8,x
        jsr     put_hex
        ldab    #10
        jsr     put_char
        bra     test_fail
report_arrow_text fcc " -> "
        fcb     0
report_want_text fcc ", want "
        fcb     0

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
        jsr     put_text
        pula
        pulb
        jsr     put_hex
        ldab    #10
        jsr     put_char
        ldd     test_failures
        tsta
        beq     test_finish_status
        ldab    #255
test_finish_status rts
test_cases_text fcc "cases "
        fcb     0

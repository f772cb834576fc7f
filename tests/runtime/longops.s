* The 32-bit integer routines against a table of cases (written by
* longcases, assembled before this file). Each entry, 18 bytes: routine,
* name, kind, a (high word first), b, expected. The operands go on the
* stack as compiled code pushes them, each big-endian (low word first):
* kind 0 pushes a and b and takes the four bytes of the result; 1 pushes a
* and the count (b's low word); 2 pushes a alone; 3 pushes a and b, takes
* nothing and reads the flags: beq, blo and blt must agree with the
* expected mask (1 equal, 2 below unsigned, 4 less signed). X holds the
* entry's address during the call and must come back unchanged, and the
* stack must be as deep afterwards as before the pushes. A failing case
* prints its line; main prints the number of cases and returns the number
* of failures. With longirq.s before it, the interrupt handler runs the
* routines too: it must have run and found every result right.

        sect    1
long_case rmb   2
long_depth rmb  2
long_now rmb    2
long_flags rmb  1
long_count rmb  2
long_got rmb    4
        sect    0

_main
        ifdef   LONG_IRQ
        cli
        endif
        ldx     #long_cases
long_next cpx   #long_cases_end
        bne     long_entry
        jmp     long_done
long_entry
        stx     long_case
        sts     long_depth
        ldd     8,x                     a
        pshb
        psha
        ldd     6,x
        pshb
        psha
        ldab    5,x                     the kind
        cmpb    #2
        beq     long_call
        ldd     12,x                    b's low word, or the count
        pshb
        psha
        ldab    5,x
        cmpb    #1
        beq     long_call
        ldd     10,x
        pshb
        psha
long_call ldy   0,x
        jsr     0,y
        tpa
        staa    long_flags
        cpx     long_case
        beq     long_x_kept
        ldx     #long_x_text
        jsr     long_report
long_x_kept ldx long_case
        ldab    5,x
        cmpb    #3
        beq     long_compare
        pula                            the result
        pulb
        std     long_got
        pula
        pulb
        std     long_got+2
        ldd     long_got
        cpd     14,x
        bne     long_wrong
        ldd     long_got+2
        cpd     16,x
        beq     long_stack
long_wrong ldx  #long_got
        jsr     long_report_value
        bra     long_stack
long_compare clrb
        ldaa    long_flags
        tap
        bne     long_not_equal
        orab    #1
long_not_equal ldaa long_flags
        tap
        bhs     long_not_below
        orab    #2
long_not_below ldaa long_flags
        tap
        bge     long_not_less
        orab    #4
long_not_less clra
        std     long_got+2
        clrb
        std     long_got
        cpd     14,x
        bne     long_wrong
        ldd     long_got+2
        cpd     16,x
        bne     long_wrong
long_stack sts  long_now
        ldd     long_now
        cpd     long_depth
        beq     long_passed
        lds     long_depth
        ldx     #long_stack_text
        jsr     long_report
long_passed ldd long_count
        addd    #1
        std     long_count
        ldx     long_case
        ldab    #18
        abx
        jmp     long_next
long_done
        ifdef   LONG_IRQ
        sei
        ldd     long_irq_runs
        beq     long_irq_failed
        ldd     long_irq_wrong
        beq     long_finish
long_irq_failed ldx #long_irq_text
        jsr     put_text
        ldd     long_irq_runs
        jsr     put_hex
        ldx     #long_irq_wrong_text
        jsr     put_text
        ldd     long_irq_wrong
        jsr     put_hex
        ldab    #10
        jsr     put_char
        jsr     test_fail
long_finish
        endif
        ldd     long_count
        jmp     test_finish

* long_report: "name a b" and the text at X; counts a failure.
long_report pshx
        ldx     long_case
        ldx     2,x
        jsr     put_text
        ldx     long_case
        ldab    #6
        abx
        bsr     long_put_space_long
        ldx     long_case
        ldab    #10
        abx
        bsr     long_put_space_long
        pulx
        jsr     put_text
        jmp     test_fail

* long_report_value: "name a b -> got, want expected" for the four bytes
* at X.
long_report_value pshx
        ldx     #long_arrow_text
        jsr     long_report
        pulx
        bsr     long_put_long
        ldx     #long_want_text
        jsr     put_text
        ldx     long_case
        ldab    #14
        abx
        bsr     long_put_long
        ldab    #10
        jmp     put_char
long_put_space_long ldab #' 
        jsr     put_char
long_put_long ldd 0,x
        jsr     put_hex
        ldd     2,x
        jmp     put_hex

long_x_text fcc " changed X"
        fcb     10,0
long_stack_text fcc " changed the stack depth"
        fcb     10,0
long_arrow_text fcc " -> "
        fcb     0
long_want_text fcc ", want "
        fcb     0
        ifdef   LONG_IRQ
long_irq_text fcc "interrupt handler runs "
        fcb     0
long_irq_wrong_text fcc ", wrong results "
        fcb     0
        endif

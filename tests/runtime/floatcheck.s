* The IEEE single routines against a table the host computed (floatcases,
* built with the tests). Each entry of 18 bytes: the routine, its name, the
* kind, a, b and the expected result (a word each, high words first).
* Kinds: 0 binary (a and b pushed, the result pulled from the top), 1 unary
* (a alone), 2 compare (a and b pushed, D the result, the flags those of
* tstb); plus $100 when any NaN will do. Every call must keep X and leave
* the stack as the convention says. The first failures print their line;
* all are counted, and main returns their number. With floatirq.s before
* it, an interrupt handler computes with the same routines meanwhile.

        sect    1
float_case rmb  2
float_sp rmb    2
float_sp_after rmb 2
float_got rmb   4
float_ccr rmb   1
float_shown rmb 1
        sect    0

_main   clr     float_shown
        ifdef   FLOAT_IRQ
        ldx     #0
        stx     float_irq_runs
        stx     float_irq_wrong
        cli
        endif
        ldx     #float_cases
float_next cpx  #float_end
        bne     float_run
        ifdef   FLOAT_IRQ
        sei
        ldx     float_irq_wrong
        bne     float_irq_failed
        ldx     float_irq_runs
        bne     float_finish
float_irq_failed ldx #float_irq_text
        jsr     put_text
        jsr     test_fail
        endif
float_finish ldd #float_count
        jmp     test_finish
float_run stx   float_case
        sts     float_sp
        ldy     8,x                     a, big-endian
        pshy
        ldy     6,x
        pshy
        ldab    5,x
        cmpb    #1
        beq     float_call
        ldy     12,x                    b
        pshy
        ldy     10,x
        pshy
float_call ldy  0,x
        jsr     0,y
        psha
        tpa
        staa    float_ccr
        pula
        std     float_got+2             a compare's result
        cpx     float_case
        beq     float_x_kept
        ldx     #float_x_text
        jsr     float_problem
float_x_kept ldab 5,x
        cmpb    #2
        bne     float_pull
        ldd     #0
        std     float_got
        bra     float_stack
float_pull puly
        sty     float_got
        puly
        sty     float_got+2
float_stack sts float_sp_after
        ldd     float_sp_after
        cpd     float_sp
        beq     float_stack_kept
        lds     float_sp
        ldx     #float_sp_text
        jsr     float_problem
float_stack_kept ldab 5,x
        cmpb    #2
        bne     float_value
        ldab    float_got+3             the flags tstb gives the result
        tstb
        tpa
        eora    float_ccr
        anda    #$0F
        beq     float_value
        ldx     #float_flags_text
        jsr     float_problem
float_value ldx float_case
        tst     4,x
        beq     float_exact
        ldd     float_got               any NaN: the exponent all ones,
        anda    #$7F                    a fraction
        cpd     #$7F80
        bhi     float_passed
        bne     float_failed
        ldd     float_got+2
        bne     float_passed
        bra     float_failed
float_exact ldd float_got
        cpd     14,x
        bne     float_failed
        ldd     float_got+2
        cpd     16,x
        beq     float_passed
float_failed ldx #float_wrong_text
        jsr     float_problem
float_passed ldx float_case
        ldab    #18
        abx
        jmp     float_next

* float_problem: counts a failure of the current case and, for the first
* eight, prints "name a b -> got: text" (text at X).
float_problem pshx
        jsr     test_fail
        inc     float_shown
        ldab    float_shown
        cmpb    #8
        bhi     float_quiet
        ldx     float_case
        ldx     2,x
        jsr     put_text
        ldx     float_case
        ldd     6,x
        jsr     put_space_hex
        ldd     8,x
        jsr     put_hex
        ldd     10,x
        jsr     put_space_hex
        ldd     12,x
        jsr     put_hex
        ldx     #float_arrow_text
        jsr     put_text
        ldd     float_got
        jsr     put_hex
        ldd     float_got+2
        jsr     put_hex
        ldx     #float_want_text
        jsr     put_text
        ldx     float_case
        ldd     14,x
        jsr     put_hex
        ldd     16,x
        jsr     put_hex
        pulx
        jsr     put_text
        ldx     float_case
        rts
float_quiet pulx
        ldx     float_case
        rts

float_arrow_text fcc " -> "
        fcb     0
float_want_text fcc ", want "
        fcb     0
float_x_text fcc " (X changed)"
        fcb     10,0
float_sp_text fcc " (stack moved)"
        fcb     10,0
float_wrong_text fcb 10,0
float_flags_text fcc " (flags)"
        fcb     10,0
        ifdef   FLOAT_IRQ
float_irq_text fcc "the IRQ handler's singles went wrong or it never ran"
        fcb     10,0
        endif

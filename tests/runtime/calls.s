* C-callable routines against a table of calls: each entry names the
* routine, its two arguments (pushed as compiled code places them: the
* first at the lowest address, above the return address) and the expected
* result in D. A failing call prints its line; main returns the failure
* count. putchar's calls print "AB" and a newline.

        sect    1
call_case rmb   2
        sect    0

_main   ldx     #call_cases
call_next cpx   #call_end
        beq     call_done
        stx     call_case
        ldy     6,x
        pshy
        ldy     4,x
        pshy
        ldy     0,x
        jsr     0,y
        pulx
        pulx
        ldx     call_case
        cpd     8,x
        beq     call_passed
        jsr     report_case
call_passed ldx call_case
        ldab    #10
        abx
        bra     call_next
call_done ldd   #call_end-call_cases/10
        jmp     test_finish

name_strlen fcc "strlen"
        fcb     0
name_strcmp fcc "strcmp"
        fcb     0
name_putchar fcc "putchar"
        fcb     0

empty   fcb     0
abc     fcc     "abc"
        fcb     0
abd     fcc     "abd"
        fcb     0
ab      fcc     "ab"
        fcb     0
high    fcb     $FF,0
low     fcb     $01,0
long    fcc     "0123456789012345678901234567890123456789012345678901234567890123456789"
        fcc     "0123456789012345678901234567890123456789012345678901234567890123456789"
        fcc     "0123456789012345678901234567890123456789012345678901234567890123456789"
        fcc     "0123456789012345678901234567890123456789012345678901234567890123456789"
        fcb     0

* strcmp's result is the difference of the first differing bytes, read as
* unsigned char. putchar sends the low byte and returns it.
call_cases
        fdb     _strlen,name_strlen,empty,0,0
        fdb     _strlen,name_strlen,abc,0,3
        fdb     _strlen,name_strlen,long,0,280
        fdb     _strcmp,name_strcmp,empty,empty,0
        fdb     _strcmp,name_strcmp,abc,abc,0
        fdb     _strcmp,name_strcmp,abc,abd,-1
        fdb     _strcmp,name_strcmp,abd,abc,1
        fdb     _strcmp,name_strcmp,ab,abc,-99
        fdb     _strcmp,name_strcmp,abc,ab,99
        fdb     _strcmp,name_strcmp,abc,empty,97
        fdb     _strcmp,name_strcmp,high,low,254
        fdb     _strcmp,name_strcmp,low,high,-254
        fdb     _putchar,name_putchar,'A,0,'A
        fdb     _putchar,name_putchar,$142,0,'B
        fdb     _putchar,name_putchar,10,0,10
call_end

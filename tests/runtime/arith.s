* The arithmetic routines against a table of cases: each entry names the
* routine, the left operand (D), the right operand (Y) and the expected
* result. X holds the entry's address during the call and must come back
* unchanged. A failing case prints its line; main returns the failure count.

        sect    1
arith_case rmb  2
        sect    0

_main   ldx     #arith_cases
arith_next cpx  #arith_end
        beq     arith_done
        stx     arith_case
        ldy     #arith_returned         the routine returns there...
        pshy
        ldy     0,x                     ...and is entered by rts
        pshy
        ldd     4,x
        ldy     6,x
        rts
arith_returned cpx arith_case
        beq     arith_x_kept
        pshb
        psha
        ldx     arith_case
        ldx     2,x
        jsr     put_text
        ldx     #arith_x_text
        jsr     put_text
        jsr     test_fail
        pula
        pulb
        ldx     arith_case
arith_x_kept cpd 8,x
        beq     arith_passed
        jsr     report_case
arith_passed ldx arith_case
        ldab    #10
        abx
        bra     arith_next
arith_done ldd  #arith_end-arith_cases/10
        jmp     test_finish

arith_x_text fcc " changed X"
        fcb     10,0
name_muli fcc   "muli"
        fcb     0
name_mulu fcc   "mulu"
        fcb     0
name_divi fcc   "divi"
        fcb     0
name_modi fcc   "modi"
        fcb     0
name_lsld fcc   "lsld"
        fcb     0
name_lsrd fcc   "lsrd"
        fcb     0
name_asrd fcc   "asrd"
        fcb     0

arith_cases
* signed and unsigned products are the same low 16 bits
        fdb     __muli,name_muli,$0000,$0000,$0000
        fdb     __muli,name_muli,$0001,$0001,$0001
        fdb     __muli,name_muli,$FFFF,$FFFF,$0001
        fdb     __muli,name_muli,$FFFF,$0001,$FFFF
        fdb     __muli,name_muli,$00FF,$00FF,$FE01
        fdb     __muli,name_muli,$0100,$0100,$0000
        fdb     __muli,name_muli,$00B5,$00B5,$7FF9
        fdb     __muli,name_muli,$8000,$FFFF,$8000
        fdb     __muli,name_muli,$8000,$0002,$0000
        fdb     __muli,name_muli,$012C,$FFF9,$F7CC
        fdb     __muli,name_muli,$1234,$5678,$0060
        fdb     __muli,name_muli,$007B,$0000,$0000
        fdb     __muli,name_muli,$00FF,$0101,$FFFF
        fdb     __mulu,name_mulu,$FFFF,$FFFF,$0001
        fdb     __mulu,name_mulu,$1234,$5678,$0060
        fdb     __mulu,name_mulu,$8000,$0002,$0000
* truncation toward zero; the remainder takes the dividend's sign; zero divisors last
        fdb     __divi,name_divi,$0007,$0002,$0003
        fdb     __divi,name_divi,$FFF9,$0002,$FFFD
        fdb     __divi,name_divi,$0007,$FFFE,$FFFD
        fdb     __divi,name_divi,$FFF9,$FFFE,$0003
        fdb     __divi,name_divi,$8000,$FFFF,$8000
        fdb     __divi,name_divi,$8000,$0001,$8000
        fdb     __divi,name_divi,$8000,$0002,$C000
        fdb     __divi,name_divi,$8000,$0007,$EDB7
        fdb     __divi,name_divi,$7FFF,$8000,$0000
        fdb     __divi,name_divi,$8000,$8000,$0001
        fdb     __divi,name_divi,$8001,$8000,$0000
        fdb     __divi,name_divi,$0000,$0005,$0000
        fdb     __divi,name_divi,$0001,$7FFF,$0000
        fdb     __divi,name_divi,$7FFF,$0001,$7FFF
        fdb     __divi,name_divi,$0064,$0007,$000E
        fdb     __divi,name_divi,$FF9C,$0007,$FFF2
        fdb     __divi,name_divi,$0064,$FFF9,$FFF2
        fdb     __divi,name_divi,$00FF,$0100,$0000
        fdb     __divi,name_divi,$FFFF,$FFFF,$0001
        fdb     __divi,name_divi,$0005,$0000,$FFFF
        fdb     __divi,name_divi,$FFFB,$0000,$FFFF
        fdb     __divi,name_divi,$0000,$0000,$FFFF
        fdb     __divi,name_divi,$8000,$0000,$FFFF
        fdb     __modi,name_modi,$0007,$0002,$0001
        fdb     __modi,name_modi,$FFF9,$0002,$FFFF
        fdb     __modi,name_modi,$0007,$FFFE,$0001
        fdb     __modi,name_modi,$FFF9,$FFFE,$FFFF
        fdb     __modi,name_modi,$8000,$FFFF,$0000
        fdb     __modi,name_modi,$8000,$0001,$0000
        fdb     __modi,name_modi,$8000,$0002,$0000
        fdb     __modi,name_modi,$8000,$0007,$FFFF
        fdb     __modi,name_modi,$7FFF,$8000,$7FFF
        fdb     __modi,name_modi,$8000,$8000,$0000
        fdb     __modi,name_modi,$8001,$8000,$8001
        fdb     __modi,name_modi,$0000,$0005,$0000
        fdb     __modi,name_modi,$0001,$7FFF,$0001
        fdb     __modi,name_modi,$7FFF,$0001,$0000
        fdb     __modi,name_modi,$0064,$0007,$0002
        fdb     __modi,name_modi,$FF9C,$0007,$FFFE
        fdb     __modi,name_modi,$0064,$FFF9,$0002
        fdb     __modi,name_modi,$00FF,$0100,$00FF
        fdb     __modi,name_modi,$FFFF,$FFFF,$0000
        fdb     __modi,name_modi,$0005,$0000,$0005
        fdb     __modi,name_modi,$FFFB,$0000,$FFFB
        fdb     __modi,name_modi,$0000,$0000,$0000
        fdb     __modi,name_modi,$8000,$0000,$8000
* counts are unsigned: 16 and more, $0100 and $FFFF shift everything out
        fdb     __lsld,name_lsld,$ABCD,$0000,$ABCD
        fdb     __lsld,name_lsld,$ABCD,$0001,$579A
        fdb     __lsld,name_lsld,$ABCD,$0007,$E680
        fdb     __lsld,name_lsld,$ABCD,$0008,$CD00
        fdb     __lsld,name_lsld,$ABCD,$0009,$9A00
        fdb     __lsld,name_lsld,$ABCD,$000C,$D000
        fdb     __lsld,name_lsld,$ABCD,$000F,$8000
        fdb     __lsld,name_lsld,$ABCD,$0010,$0000
        fdb     __lsld,name_lsld,$ABCD,$00FF,$0000
        fdb     __lsld,name_lsld,$ABCD,$0100,$0000
        fdb     __lsld,name_lsld,$ABCD,$FFFF,$0000
        fdb     __lsrd,name_lsrd,$ABCD,$0000,$ABCD
        fdb     __lsrd,name_lsrd,$ABCD,$0001,$55E6
        fdb     __lsrd,name_lsrd,$ABCD,$0007,$0157
        fdb     __lsrd,name_lsrd,$ABCD,$0008,$00AB
        fdb     __lsrd,name_lsrd,$ABCD,$0009,$0055
        fdb     __lsrd,name_lsrd,$ABCD,$000C,$000A
        fdb     __lsrd,name_lsrd,$ABCD,$000F,$0001
        fdb     __lsrd,name_lsrd,$ABCD,$0010,$0000
        fdb     __lsrd,name_lsrd,$ABCD,$00FF,$0000
        fdb     __lsrd,name_lsrd,$ABCD,$0100,$0000
        fdb     __lsrd,name_lsrd,$ABCD,$FFFF,$0000
        fdb     __asrd,name_asrd,$ABCD,$0000,$ABCD
        fdb     __asrd,name_asrd,$ABCD,$0001,$D5E6
        fdb     __asrd,name_asrd,$ABCD,$0007,$FF57
        fdb     __asrd,name_asrd,$ABCD,$0008,$FFAB
        fdb     __asrd,name_asrd,$ABCD,$0009,$FFD5
        fdb     __asrd,name_asrd,$ABCD,$000C,$FFFA
        fdb     __asrd,name_asrd,$ABCD,$000F,$FFFF
        fdb     __asrd,name_asrd,$ABCD,$0010,$FFFF
        fdb     __asrd,name_asrd,$ABCD,$00FF,$FFFF
        fdb     __asrd,name_asrd,$ABCD,$0100,$FFFF
        fdb     __asrd,name_asrd,$ABCD,$FFFF,$FFFF
        fdb     __asrd,name_asrd,$4321,$0000,$4321
        fdb     __asrd,name_asrd,$4321,$0001,$2190
        fdb     __asrd,name_asrd,$4321,$0007,$0086
        fdb     __asrd,name_asrd,$4321,$0008,$0043
        fdb     __asrd,name_asrd,$4321,$0009,$0021
        fdb     __asrd,name_asrd,$4321,$000C,$0004
        fdb     __asrd,name_asrd,$4321,$000F,$0000
        fdb     __asrd,name_asrd,$4321,$0010,$0000
        fdb     __asrd,name_asrd,$4321,$00FF,$0000
        fdb     __asrd,name_asrd,$4321,$0100,$0000
        fdb     __asrd,name_asrd,$4321,$FFFF,$0000
arith_end

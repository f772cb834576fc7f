* Block copies and fills against a table of cases: __asgnblk (D bytes from
* Y to X), memcpy and memset, each into a buffer whose bytes around the
* block hold a guard value that must survive. The source is the program's
* own code. A failing case prints its line; main returns the failure count.

GUARD   equ     $EE
KIND_ASGNBLK equ 0
KIND_MEMCPY equ 2
KIND_MEMSET equ 4

        sect    1
mem_case rmb    2
mem_kind rmb    2
mem_size rmb    2
mem_value rmb   2
mem_left rmb    2
mem_dest rmb    1100
        sect    0

_main   ldx     #mem_cases
mem_next cpx    #mem_end
        beq     mem_done
        stx     mem_case
        ldd     0,x
        std     mem_kind
        ldd     2,x
        std     mem_size
        ldd     4,x
        std     mem_value
        bsr     mem_fill_guards
        ldx     #mem_operations
        ldab    mem_kind+1
        abx
        ldx     0,x
        jsr     0,x
        bsr     mem_check
        beq     mem_passed
        jsr     mem_report
mem_passed ldx  mem_case
        ldab    #6
        abx
        bra     mem_next
mem_done ldd    #mem_end-mem_cases/6
        jmp     test_finish

mem_operations fdb mem_asgnblk,mem_memcpy,mem_memset

mem_asgnblk ldx #mem_dest+1
        ldy     #CRT_CODE
        ldd     mem_size
        jmp     __asgnblk

* memcpy (mem_dest+1, CRT_CODE, size) must return its first argument.
mem_memcpy ldy  mem_size
        pshy
        ldy     #CRT_CODE
        pshy
        ldy     #mem_dest+1
        pshy
        jsr     _memcpy
        bra     mem_check_returned

* memset (mem_dest+1, value, size) likewise.
mem_memset ldy  mem_size
        pshy
        ldy     mem_value
        pshy
        ldy     #mem_dest+1
        pshy
        jsr     _memset
mem_check_returned pulx
        pulx
        pulx
        cpd     #mem_dest+1
        beq     mem_returned_ok
        ldx     #mem_returned_text
        jsr     put_text
        jsr     test_fail
mem_returned_ok rts

* mem_fill_guards: size + 2 guard bytes from mem_dest.
mem_fill_guards ldx #mem_dest
        ldy     mem_size
        iny
        iny
        ldaa    #GUARD
mem_fill_loop staa 0,x
        inx
        dey
        bne     mem_fill_loop
        rts

* mem_check: Z set when the guards are intact and the block holds the
* source bytes (the fill byte for memset).
mem_check ldx   #mem_dest
        ldaa    0,x
        cmpa    #GUARD
        bne     mem_check_end
        inx
        ldy     #CRT_CODE
        ldd     mem_size
        std     mem_left
mem_check_loop ldd mem_left
        beq     mem_check_guard
        subd    #1
        std     mem_left
        ldaa    0,y
        ldab    mem_kind+1
        cmpb    #KIND_MEMSET
        bne     mem_check_byte
        ldaa    mem_value+1
mem_check_byte cmpa 0,x
        bne     mem_check_end
        inx
        iny
        bra     mem_check_loop
mem_check_guard ldaa 0,x
        cmpa    #GUARD
mem_check_end rts

* mem_report: "kind size value" of the failing case, in hexadecimal.
mem_report ldx  #mem_failed_text
        jsr     put_text
        ldd     mem_kind
        jsr     put_space_hex
        ldd     mem_size
        jsr     put_space_hex
        ldd     mem_value
        jsr     put_space_hex
        ldab    #10
        jsr     put_char
        jmp     test_fail

mem_failed_text fcc "block case"
        fcb     0
mem_returned_text fcc "memcpy or memset did not return its destination"
        fcb     10,0

* Kind, size, fill value (memset's int argument; only its low byte counts).
mem_cases
        fdb     KIND_ASGNBLK,0,0
        fdb     KIND_ASGNBLK,1,0
        fdb     KIND_ASGNBLK,2,0
        fdb     KIND_ASGNBLK,7,0
        fdb     KIND_ASGNBLK,256,0
        fdb     KIND_ASGNBLK,1001,0
        fdb     KIND_MEMCPY,0,0
        fdb     KIND_MEMCPY,1,0
        fdb     KIND_MEMCPY,9,0
        fdb     KIND_MEMCPY,1000,0
        fdb     KIND_MEMSET,0,$55
        fdb     KIND_MEMSET,1,$55
        fdb     KIND_MEMSET,5,$1AB
        fdb     KIND_MEMSET,300,0
        fdb     KIND_MEMSET,1001,$FF
mem_end

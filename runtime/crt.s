* crt.s: start-up code and run-time routines for C programs on the 68HC11.
*
* Every program is assembled with this file first and crtend.s last, so the
* lines below fix where everything goes. The memory map comes from names a
* file before this one may define (nobu -map writes them); each one that is
* not defined keeps the default map, nobusim's 64 KB:
*   $0000-$0FFF  not used, so no object ever has the address of a null pointer
*   $1000-$103F  register block (ports, SCI, timer, A/D); nothing is placed here
*   $1040-$3FFF  RAM: variables (sect 1) upward from $1040, the stack downward
*                from $3FFF; the last 1024 bytes below $3FFF are kept for
*                the stack
*   $4000-$FFD5  code and constants (sect 0), then the initial values of the
*                variables, which the start-up code copies into RAM
*   $FFD6-$FFFF  interrupt vectors, all written by crtend.s
*
* The variables' bytes (their initial values, and zeros for those without
* an initializer) are assembled into ROM after the code (`load`), so a
* program burned into ROM finds them in RAM at main, whatever RAM held at
* reset. Both sections carry a `limit`: code that runs into the vectors or
* the end of ROM, and variables that run into the stack's room, are errors
* that say by how many bytes.
*
* Calling conventions. A C function finds its first argument at 2,y after
* tsy (above the return address), the others following at increasing
* addresses; the caller owns that space. It returns its result in D and may
* change D, X and Y. The arithmetic routines take the left operand in D and
* the right one in Y, return the result in D and keep X, which compiled
* code uses as its frame pointer; they may change Y.

        ifndef  CRT_RAM_FIRST
CRT_RAM_FIRST   equ     $1040           first byte of RAM
        endif
        ifndef  CRT_RAM_LAST
CRT_RAM_LAST    equ     $3FFF           last byte of RAM
        endif
        ifndef  CRT_VARIABLES
CRT_VARIABLES   equ     $1040           first byte of sect 1
        endif
        ifndef  CRT_STACK_TOP
CRT_STACK_TOP   equ     $3FFF           first byte pushed
        endif
        ifndef  CRT_STACK_ROOM
CRT_STACK_ROOM  equ     1024            bytes kept for the stack
        endif
        ifndef  CRT_CODE
CRT_CODE        equ     $4000           first byte of sect 0
        endif
        ifndef  CRT_CODE_LAST
CRT_CODE_LAST   equ     $FFD5           last byte of sect 0, below the vectors
        endif
        ifndef  CRT_REGISTERS
CRT_REGISTERS   equ     $1000           the register block
        endif
* CRT_INIT, when defined, is written to INIT (at $103D until it is written)
* at reset: the 4 KB pages of the internal RAM and of the register block.
CRT_INIT_AT_RESET equ   $103D
CRT_VARIABLES_LAST equ  CRT_STACK_TOP-CRT_STACK_ROOM

CRT_SCSR        equ     CRT_REGISTERS+$2E SCI status
CRT_SCDR        equ     CRT_REGISTERS+$2F SCI data
CRT_RDRF        equ     $20             a received byte waits in SCDR
CRT_IDLE        equ     $10             nobusim: the console input has ended
CRT_CCR_I       equ     $10             the I bit: maskable interrupts masked

CRT_ABORT_STATUS equ    134             exit status of abort()
CRT_FAULT_STATUS equ    132             illegal opcode, COP or clock monitor

* The variables' bytes go into ROM at __data_image (crtend.s), after the
* code, while their labels keep their addresses in RAM.
        sect    1
        org     CRT_VARIABLES
        load    __data_image
        limit   CRT_VARIABLES_LAST
* Called by exit, once, when not 0: a run-time routine that must run at the
* end of the program (the profile writer of bbexit.s) puts its address here.
* It is the first variable, so no C object is at $0000 in a map whose RAM
* begins there.
__exit_hook rmb 2
        sect    0
        org     CRT_CODE
        limit   CRT_CODE_LAST

* Start-up (the reset vector): calls the program's hc11_early_init, if it
* has one, while the registers that only the first 64 cycles may write
* (OPTION, TMSK2's prescaler, BPROT) are still open, since the copy takes
* longer; then copies the variables' bytes from ROM into RAM, which sets the
* initialized ones and clears the rest (and the exit hook); then main's
* result becomes exit's argument. crtend.s says what __early_init is.
__start
        ifdef   CRT_INIT
        ldaa    #CRT_INIT
        staa    CRT_INIT_AT_RESET
        endif
        lds     #CRT_STACK_TOP
        jsr     __early_init
        ldx     #__data_image
        ldy     #CRT_VARIABLES
        bra     __start_test
__start_copy ldaa 0,x
        staa    0,y
        inx
        iny
__start_test cpx #__data_image+__data_end-CRT_VARIABLES
        bne     __start_copy
        jsr     _main
        pshb
        psha
        jsr     _exit
* The frame line names __no_early_init for __early_init: a program's own
* hc11_early_init runs before main on an empty stack, so it counts only
* if it goes deeper than main's whole path, which the line does not see.
*@frame __start 2 calls __no_early_init _main _exit

* void exit(int status): runs the exit hook, if one is set, then ends the
* program: the low byte of status is the exit status. The hook is cleared
* first, so that an exit called by the hook itself stops at once. STOP
* ends a run on nobusim; a chip whose STOP is disabled stays in the loop.
_exit   ldx     __exit_hook
        beq     __exit_stop
        ldy     #0
        sty     __exit_hook
        jsr     0,x
__exit_stop tsy
        ldab    3,y
__stop  stop
        bra     __stop
*@frame _exit 0 calls *

* void abort(void): ends the program with status CRT_ABORT_STATUS (134).
_abort  ldab    #CRT_ABORT_STATUS
        bra     __stop
*@frame _abort 0 calls

* Where the vectors nobody set go (crtend.s), unless the program sets
* __vector_default. An interrupt returns at once; an enabled source whose
* flag stays set comes back at once, so a program that enables one needs
* its handler. The illegal opcode, COP and clock monitor vectors end the
* program with status CRT_FAULT_STATUS (132), without the exit hook.
__no_early_init rts
*@frame __no_early_init 0 calls

__default_interrupt rti
__default_fault ldab #CRT_FAULT_STATUS
        bra     __stop

* int putchar(int c): sends the low byte of c once the transmitter is free
* and returns it as an unsigned char.
_putchar tsy
__putchar_wait ldaa CRT_SCSR            TDRE is bit 7: N set when free
        bpl     __putchar_wait
        ldab    3,y
        stab    CRT_SCDR
        clra
        rts
*@frame _putchar 0 calls

* int getchar(void): the next input byte (0-255), or -1 (EOF) once the input
* has ended. nobusim sets IDLE for good at the end of its standard input; a
* real SCI sets IDLE on an idle line, so on a board the wait for input
* should ignore IDLE.
_getchar ldab   CRT_SCSR
        bitb    #CRT_RDRF
        bne     __getchar_byte
        bitb    #CRT_IDLE
        beq     _getchar
        ldd     #-1
        rts
__getchar_byte ldab CRT_SCDR
        clra
        rts
*@frame _getchar 0 calls

* __muli, __mulu: D = D * Y, the low 16 bits of the product, which are the
* same for signed and unsigned operands. Built from three 8 x 8 products:
* (ah*256 + al) * (bh*256 + bl) = al*bl + 256 * (ah*bl + al*bh) mod 65536.
__muli
__mulu  pshx
        pshy
        pshb
        psha
        tsx                             0,x ah  1,x al  2,x bh  3,x bl
        ldaa    1,x
        ldab    2,x
        mul
        stab    2,x                     low byte of al*bh
        ldaa    0,x
        ldab    3,x
        mul
        addb    2,x
        stab    2,x                     high byte of the result, so far
        ldaa    1,x
        ldab    3,x
        mul
        adda    2,x
        pulx                            drop the operands
        pulx
        pulx                            the caller's X
        rts
*@frame __muli 6 calls
*@frame __mulu 6 calls

* __divi: D = D / Y, truncated toward zero; -32768 / -1 is -32768. Division
* by zero gives -1, the all-ones quotient that idiv gives for unsigned
* operands.
__divi  pshx
        cpy     #0
        beq     __divi_by_zero
        psha
        pshy
        tsx                             0,x divisor high  2,x dividend high
        eora    0,x                     sign bit: the signs differ
        staa    1,x
        ldaa    2,x
        bsr     __divide_magnitudes
        xgdx                            D = the quotient's magnitude
        tsy
        tst     1,y
        bpl     __divi_done
        nega
        negb
        sbca    #0
__divi_done puly
        ins
        pulx
        rts
__divi_by_zero ldd #-1
        pulx
        rts
*@frame __divi 5 calls __divide_magnitudes

* __modi: D = D % Y, with the sign of the dividend: -7 % 2 is -1 and
* -32768 % -1 is 0. Remainder by zero gives the dividend, so that
* (a / b) * b + a % b == a holds for b == 0 too.
__modi  pshx
        cpy     #0
        beq     __modi_by_zero
        psha                            the dividend's sign
        bsr     __divide_magnitudes
        tsy
        tst     0,y
        bpl     __modi_done
        nega
        negb
        sbca    #0
__modi_done ins
__modi_by_zero pulx
        rts
*@frame __modi 3 calls __divide_magnitudes

* D = dividend, Y = divisor (not 0): X = |D| / |Y|, D = |D| % |Y|. The
* magnitude of -32768 is 32768, which idiv reads correctly as unsigned.
__divide_magnitudes tsta
        bpl     __dividend_positive
        nega
        negb
        sbca    #0
__dividend_positive xgdy                D = divisor, Y = |dividend|
        tsta
        bpl     __divisor_positive
        nega
        negb
        sbca    #0
__divisor_positive xgdx
        xgdy
        idiv
        rts
*@frame __divide_magnitudes 0 calls

* __lsld: D = D << Y. Y is read as unsigned: 16 or more gives 0.
__lsld  cpy     #16
        bhs     __shift_to_zero
        cpy     #8
        blo     __lsld_bits
        tba                             a whole byte at once
        clrb
        xgdy
        subd    #8
        xgdy
__lsld_bits cpy #0
        beq     __lsld_done
__lsld_loop lsld
        dey
        bne     __lsld_loop
__lsld_done rts
__shift_to_zero clra
        clrb
        rts
*@frame __lsld 0 calls

* __lsrd: D = D >> Y, filling with zero bits. Y is read as unsigned: 16 or
* more gives 0.
__lsrd  cpy     #16
        bhs     __shift_to_zero
        cpy     #8
        blo     __lsrd_bits
        tab
        clra
        xgdy
        subd    #8
        xgdy
__lsrd_bits cpy #0
        beq     __lsrd_done
__lsrd_loop lsrd
        dey
        bne     __lsrd_loop
__lsrd_done rts
*@frame __lsrd 0 calls

* __asrd: D = D >> Y, copying the sign bit. Y is read as unsigned: 16 or
* more gives all sign bits (0 or -1).
__asrd  cpy     #16
        blo     __asrd_short
        ldy     #15                     15 places leave only sign bits
__asrd_short cpy #8
        blo     __asrd_bits
        tab
        clra
        tstb
        bpl     __asrd_byte_done
        coma
__asrd_byte_done xgdy
        subd    #8
        xgdy
__asrd_bits cpy #0
        beq     __asrd_done
__asrd_loop asra
        rorb
        dey
        bne     __asrd_loop
__asrd_done rts
*@frame __asrd 0 calls

* __asgnblk: copies D bytes from the address in Y to the address in X (the
* caller reloads X afterwards). 0 bytes copy nothing. An odd byte goes
* first, then whole words; the count waits on the stack while D moves them.
__asgnblk lsrd                          D = words, C = an odd byte
        bcc     __asgnblk_words
        pshb
        psha
        ldaa    0,y
        staa    0,x
        inx
        iny
        pula
        pulb
__asgnblk_words cpd #0
        beq     __asgnblk_done
__asgnblk_loop pshb
        psha
        ldd     0,y
        std     0,x
        inx
        inx
        iny
        iny
        pula
        pulb
        subd    #1
        bne     __asgnblk_loop
__asgnblk_done rts
*@frame __asgnblk 2 calls

* void *memcpy(void *to, const void *from, size_t n): returns to.
_memcpy tsy
        ldx     2,y
        ldd     6,y
        ldy     4,y
        bsr     __asgnblk
        tsy
        ldd     2,y
        rts
*@frame _memcpy 0 calls __asgnblk

* void *memset(void *to, int c, size_t n): n bytes of (unsigned char) c;
* returns to.
_memset tsy
        ldx     2,y
        ldab    5,y
        ldy     6,y
        beq     __memset_done
__memset_loop stab 0,x
        inx
        dey
        bne     __memset_loop
__memset_done tsy
        ldd     2,y
        rts
*@frame _memset 0 calls

* size_t strlen(const char *s)
_strlen tsy
        ldx     2,y
__strlen_loop ldab 0,x
        beq     __strlen_end
        inx
        bra     __strlen_loop
__strlen_end xgdx
        subd    2,y
        rts
*@frame _strlen 0 calls

* int strcmp(const char *a, const char *b): the difference of the first
* bytes that differ, read as unsigned char; 0 for equal strings.
_strcmp tsy
        ldx     2,y
        ldy     4,y
__strcmp_loop ldab 0,x
        cmpb    0,y
        bne     __strcmp_differ
        tstb
        beq     __strcmp_equal
        inx
        iny
        bra     __strcmp_loop
__strcmp_equal clra
        rts
__strcmp_differ clra
        subb    0,y
        sbca    #0
        rts
*@frame _strcmp 0 calls

* unsigned char hc11_critical_begin(void): the condition codes as they were,
* then I set: no maskable interrupt comes in until hc11_critical_end.
_hc11_critical_begin tpa
        sei
        tab
        clra
        rts
*@frame _hc11_critical_begin 0 calls

* void hc11_critical_end(unsigned char ccr): I back as it is in ccr; a
* section that began with I set (nested, or in a handler) leaves it set.
_hc11_critical_end tsy
        ldab    3,y
        bitb    #CRT_CCR_I
        bne     __critical_masked
        cli
        rts
__critical_masked sei
        rts
*@frame _hc11_critical_end 0 calls

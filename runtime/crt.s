* crt.s: start-up code for C programs on the 68HC11: the memory map, the
* reset entry, exit and abort, and where unset interrupts go. The run-time
* routines (putchar, memcpy, the arithmetic helpers, ...) are modules of
* lib/, which nobu adds to a program that uses them, after its own files.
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
* change D, X and Y. The arithmetic routines of lib/ take the left operand
* in D and the right one in Y, return the result in D and keep X, which
* compiled code uses as its frame pointer; they may change Y.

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

* For the console modules of lib/ (putchar.s, getchar.s) and the critical
* section (critical.s).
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

* main's result becomes the exit status (its low byte): $0107 ends the run
* with 7. main first checks that the stack starts where the memory map
* says: its return address fills the two bytes below CRT_STACK_TOP + 1.
* A wrong stack gives status 1.

_main   tsx
        cpx     #CRT_STACK_TOP-1
        bne     wrong_stack
        ldd     #$0107
        rts
wrong_stack ldd #1
        rts

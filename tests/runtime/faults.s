* The defaults of crt.s at work: an SWI nobody set returns (main goes on),
* and an illegal opcode nobody set ends the program with status 132.
_main   swi
        ldd     #1                      the status if the fault returned
        fcb     $41                     not an opcode of the 68HC11
        rts

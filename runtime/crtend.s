* crtend.s: assembled after every other file of a program (nobu does it),
* it ends both sections and writes the vector table.
*
* __data_end is where the variables end in RAM; __data_image reserves the
* ROM after the code for their bytes, which crt.s's `load` puts there and
* its start-up copies into RAM. The reservation lies within section 0's
* limit, so a program whose code and variables do not fit in ROM together
* is an error.
*
* Each vector goes to the handler that set it (__vector_NAME, which the
* compiler defines for __interrupt(NAME)), else to __vector_default if the
* program has one, else to crt.s's __default_interrupt (rti), or for the
* illegal opcode, COP and clock monitor vectors to __default_fault (the
* program stops with status 132). Reset goes to crt.s's __start.

        sect    1
__data_end equ  *
        sect    0
__data_image rmb __data_end-CRT_VARIABLES

* void hc11_early_init(void), if the program defines it, runs before the
* variables are set up.
        ifdef   _hc11_early_init
__early_init equ _hc11_early_init
        else
__early_init equ __no_early_init
        endif

        ifdef   __vector_default
__default_target equ __vector_default
__fault_target equ __vector_default
        else
__default_target equ __default_interrupt
__fault_target equ __default_fault
        endif

        org     $FFD6
* $FFD6 SCI
        ifdef   __vector_sci
        fdb     __vector_sci
        else
        fdb     __default_target
        endif
* $FFD8 SPI
        ifdef   __vector_spi
        fdb     __vector_spi
        else
        fdb     __default_target
        endif
* $FFDA pulse accumulator input edge
        ifdef   __vector_paie
        fdb     __vector_paie
        else
        fdb     __default_target
        endif
* $FFDC pulse accumulator overflow
        ifdef   __vector_paov
        fdb     __vector_paov
        else
        fdb     __default_target
        endif
* $FFDE timer overflow
        ifdef   __vector_tof
        fdb     __vector_tof
        else
        fdb     __default_target
        endif
* $FFE0 TOC5 / TIC4
        ifdef   __vector_toc5
        fdb     __vector_toc5
        else
        ifdef   __vector_tic4
        fdb     __vector_tic4
        else
        fdb     __default_target
        endif
        endif
* $FFE2 TOC4
        ifdef   __vector_toc4
        fdb     __vector_toc4
        else
        fdb     __default_target
        endif
* $FFE4 TOC3
        ifdef   __vector_toc3
        fdb     __vector_toc3
        else
        fdb     __default_target
        endif
* $FFE6 TOC2
        ifdef   __vector_toc2
        fdb     __vector_toc2
        else
        fdb     __default_target
        endif
* $FFE8 TOC1
        ifdef   __vector_toc1
        fdb     __vector_toc1
        else
        fdb     __default_target
        endif
* $FFEA TIC3
        ifdef   __vector_tic3
        fdb     __vector_tic3
        else
        fdb     __default_target
        endif
* $FFEC TIC2
        ifdef   __vector_tic2
        fdb     __vector_tic2
        else
        fdb     __default_target
        endif
* $FFEE TIC1
        ifdef   __vector_tic1
        fdb     __vector_tic1
        else
        fdb     __default_target
        endif
* $FFF0 real-time interrupt
        ifdef   __vector_rti
        fdb     __vector_rti
        else
        fdb     __default_target
        endif
* $FFF2 IRQ
        ifdef   __vector_irq
        fdb     __vector_irq
        else
        fdb     __default_target
        endif
* $FFF4 XIRQ
        ifdef   __vector_xirq
        fdb     __vector_xirq
        else
        fdb     __default_target
        endif
* $FFF6 SWI
        ifdef   __vector_swi
        fdb     __vector_swi
        else
        fdb     __default_target
        endif
* $FFF8 illegal opcode
        ifdef   __vector_illop
        fdb     __vector_illop
        else
        fdb     __fault_target
        endif
* $FFFA COP failure
        ifdef   __vector_cop
        fdb     __vector_cop
        else
        fdb     __fault_target
        endif
* $FFFC clock monitor
        ifdef   __vector_clm
        fdb     __vector_clm
        else
        fdb     __fault_target
        endif
* $FFFE reset
        fdb     __start

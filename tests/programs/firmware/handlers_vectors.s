* The vectors handlers.c binds, written by hand until the start-up files
* write the whole table: assembled last, so the org moves nothing else.
        sect    0
        org     $FFE0
        fdb     __vector_toc5
        org     $FFF0
        fdb     __vector_rti
        fdb     __vector_irq
        fdb     __vector_xirq
        fdb     __vector_swi

* The whole vector table of vectors.c, written by hand until the start-up
* files write it: assembled last, so the org moves nothing else.
        sect    0
        org     $FFD6
        fdb     __vector_sci,__vector_spi,__vector_paie,__vector_paov
        fdb     __vector_tof,__vector_toc5,__vector_toc4,__vector_toc3
        fdb     __vector_toc2,__vector_toc1,__vector_tic3,__vector_tic2
        fdb     __vector_tic1,__vector_rti,__vector_irq,__vector_xirq
        fdb     __vector_swi,__vector_illop,__vector_cop,__vector_clm

/* Every vector of the chip bound from C, each by its name, in an order of
   their own; the table (crtend.s, assembled last) must hold each
   handler's address, and `default' gets its equate too. SWI is taken for
   real. */
#include "check.h"

#define HANDLER(name) \
    static volatile int name##_hits; \
    __interrupt(name) void on_##name(void) { ++name##_hits; }

HANDLER(clm)
HANDLER(rti)
HANDLER(sci)
HANDLER(spi)
HANDLER(paie)
HANDLER(paov)
HANDLER(tof)
HANDLER(toc4)
HANDLER(toc3)
HANDLER(toc2)
HANDLER(toc1)
HANDLER(tic3)
HANDLER(tic2)
HANDLER(tic1)
HANDLER(irq)
HANDLER(xirq)
HANDLER(swi)
HANDLER(illop)
HANDLER(cop)
HANDLER(default)
/* tic4 names the vector of toc5 */
static __interrupt(tic4) void on_tic4(void) {}

/* In the order of the table, from $FFD6 up. */
static void (*const handlers[])(void) = {
    on_sci,  on_spi,  on_paie, on_paov, on_tof,  on_tic4, on_toc4, on_toc3, on_toc2, on_toc1,
    on_tic3, on_tic2, on_tic1, on_rti,  on_irq,  on_xirq, on_swi,  on_illop, on_cop, on_clm,
};

unsigned default_vector;

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof handlers / sizeof handlers[0]; ++i)
        CHECK(*(const unsigned *)(0xFFD6 + 2 * i) == (unsigned)handlers[i]);
    asm(" ldd #__vector_default");
    asm(" std %default_vector");
    CHECK(default_vector == (unsigned)on_default);
    asm(" swi");
    CHECK(swi_hits == 1 && irq_hits == 0);
    return CHECK_RESULT;
}

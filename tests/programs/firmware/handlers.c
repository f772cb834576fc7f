/* Interrupt handlers written in C, run with --irq 3000 --xirq 9000: the
   IRQ handler has locals, calls a function and uses the multiply, divide
   and remainder routines; XIRQ comes in while it runs and does the same.
   main sleeps (wai) until the IRQ. The real-time interrupt, output
   compare 5 (bound as tic4) and SWI come in while main computes with locals and the same routines. Every result
   is compared with the same computation done again without interrupts:
   a handler that lost a register, a frame or a routine's temporary would
   change one of them. */
#include <hc11.h>
#include "check.h"

static volatile int in_irq;
static volatile int irq_count, xirq_count, nested_xirqs;
static volatile int irq_result, xirq_result;
static volatile int ticks, compares, swis;
static int swi_local_seen;

static int weigh(int a, int b) {
    int product = a * b;
    return product / 7 + product % 5;
}

/* The sum the IRQ handler makes; main makes it again to compare. */
static int irq_sum(void) {
    int i, sum = 0;
    for (i = 1; i <= 40; ++i) sum += weigh(i, i + 3);
    return sum;
}

__interrupt(irq) void on_irq(void) {
    int i, sum = 0;
    in_irq = 1;
    for (i = 1; i <= 40; ++i) sum += weigh(i, i + 3);
    irq_result = sum;
    in_irq = 0;
    ++irq_count;
}

/* Static, with a return before its end: every way out is rti. */
static __interrupt(xirq) void on_xirq(void) {
    int k = -13;
    if (in_irq) ++nested_xirqs;
    ++xirq_count;
    xirq_result = weigh(k, 9) * 3 - k / 4;
    if (xirq_count > 0) return;
    xirq_result = 0;
}

__interrupt(rti) void on_tick(void) {
    TFLG2 = TFLG2_RTIF;
    if (++ticks == 3) TMSK2 = 0;
}

__interrupt(tic4) void on_compare5(void) {
    TFLG1 = TFLG1_I4O5F;
    TMSK1 = 0;
    ++compares;
}

__interrupt(swi) void on_swi(void) {
    int local[3];
    local[0] = swis + 4;
    local[1] = local[0] * 5;
    local[2] = local[1] / 3;
    swis = local[2] + 1;
    swi_local_seen = local[1];
}

/* main's own work while the interrupts come in: a long chain of the same
   routines, values kept in locals and temporaries across them. */
static int chain(int n) {
    int i, acc = 1, other = 7;
    for (i = 0; i < n; ++i) {
        acc = acc * 3 + i / 5 - other % 4;
        other = (other + acc) / 3 + weigh(i, acc & 15);
    }
    return acc ^ other;
}

static void check_critical_sections(void) {
    unsigned char outer, inner;
    outer = hc11_critical_begin();
    CHECK(!(outer & CCR_I));
    inner = hc11_critical_begin();
    CHECK(inner & CCR_I);
    hc11_critical_end(inner);
    /* still masked: the inner section began masked */
    CHECK(hc11_critical_begin() & CCR_I);
    hc11_critical_end(outer);
    CHECK(!(hc11_critical_begin() & CCR_I));
    hc11_enable_interrupts();
}

int main(void) {
    int during, wait, woken_by;
    PACTL = 0; /* I4/O5 clear: TI4O5 is output compare 5; fastest RTI */
    TMSK2 = TMSK2_RTII;
    TI4O5 = TCNT + 20000;
    TMSK1 = TMSK1_I4O5I;
    hc11_enable_xirq();
    hc11_enable_interrupts();
    hc11_wait(); /* until the IRQ, the first to come */
    woken_by = irq_count;
    during = chain(60);
    asm(" swi");
    for (wait = 0; wait < 30000 && (irq_count == 0 || xirq_count == 0 || ticks < 3 || compares == 0); ++wait) {
    }
    hc11_disable_interrupts();
    CHECK(woken_by == 1);
    CHECK(irq_count == 1 && xirq_count == 1);
    CHECK(nested_xirqs == 1);
    CHECK(irq_result == irq_sum());
    CHECK(xirq_result == weigh(-13, 9) * 3 + 3);
    CHECK(ticks == 3 && compares == 1);
    CHECK(swis == 7 && swi_local_seen == 20);
    CHECK(during == chain(60));
    hc11_enable_interrupts();
    check_critical_sections();
    return CHECK_RESULT;
}

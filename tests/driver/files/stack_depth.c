/* The deepest path is main -> middle -> deepest, where the IRQ handler
   comes in and calls helper, where XIRQ comes in on top of that and calls
   twice; every frame is at its largest where the next one begins. */
#include <hc11.h>

volatile int flag;
volatile int nmi_seen;

static int twice(int v) {
    int w[2];
    w[0] = v;
    w[1] = v + v;
    return w[0] + w[1];
}

__interrupt(xirq) void on_xirq(void) { nmi_seen = twice(3); }

static int helper(int v) {
    int w[3];
    w[0] = v;
    w[1] = v + 1;
    w[2] = v + 2;
    hc11_enable_xirq();
    while (!nmi_seen) {
    }
    return w[0] + w[1] + w[2];
}

__interrupt(irq) void on_irq(void) {
    int local = helper(5);
    flag = local;
}

int deepest(int a) {
    int local[4];
    local[0] = a;
    local[1] = a + 1;
    local[2] = a + 2;
    local[3] = a + 3;
    hc11_enable_interrupts();
    while (!flag) {
    }
    return local[0] + local[1] + local[2] + local[3];
}

int middle(int a) {
    int m[2];
    m[0] = a;
    m[1] = deepest(a);
    return m[0] + m[1];
}

int main(void) { return middle(2) == 16 && flag == 18 && nmi_seen == 9 ? 0 : 1; }

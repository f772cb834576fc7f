/* The deepest path is main -> middle -> deepest, where the IRQ handler
   and its helper come on top; every frame is at its largest at the call. */
volatile int flag;

static int helper(int v) {
    int w[3];
    w[0] = v;
    w[1] = v + 1;
    w[2] = v + 2;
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
    asm(" cli");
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

int main(void) { return middle(2) == 16 && flag == 18 ? 0 : 1; }

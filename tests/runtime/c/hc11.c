/* <hc11.h>: firmware that drives the SCI through its registers, without
   putchar and getchar. It copies the input in upper case and ends with
   "done". */
#include <hc11.h>

static void send(int c)
{
    while (!(SCSR & SCSR_TDRE))
        ;
    SCDR = (unsigned char)c;
}

/* The next byte, or -1 once the input has ended (IDLE on nobusim). */
static int receive(void)
{
    unsigned char status;

    for (;;) {
        status = SCSR;
        if (status & SCSR_RDRF)
            return SCDR;
        if (status & SCSR_IDLE)
            return -1;
    }
}

int main(void)
{
    const char *p;
    int c;

    while ((c = receive()) >= 0)
        send(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (p = "done\n"; *p; p++)
        send(*p);
    return 0;
}

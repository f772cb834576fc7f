/* echo.c: an interrupt-driven serial echo. The SCI's receive interrupt
   puts each byte into a ring buffer; main takes them out and sends them
   back, upper-cased, and ends once the input has ended and the buffer is
   empty. With --baud the simulator feeds the receiver as a line would, one
   byte per character time. Build and run:
       nobu -o echo.s19 echo.c && echo hello | nobusim --baud 9600 echo.s19 */
#include <hc11.h>
#include <stdio.h>

#define SIZE 16                 /* a power of two: the index wraps with & */

static volatile unsigned char buffer[SIZE];
static volatile unsigned char head;     /* written by the handler only */
static unsigned char tail;              /* written by main only */
static volatile unsigned char overruns;

__interrupt(sci) void received(void)
{
    unsigned char c, next;
    if (!(SCSR & SCSR_RDRF))
        return;
    c = SCDR;                           /* reading SCSR, then SCDR, clears RDRF */
    next = (head + 1) & (SIZE - 1);
    if (next == tail) {                 /* full: the byte is lost */
        ++overruns;
        return;
    }
    buffer[head] = c;
    head = next;
}

int main(void)
{
    SCCR2 |= SCCR2_RIE;
    hc11_enable_interrupts();
    for (;;) {
        unsigned char c;
        if (head == tail) {
            if ((SCSR & SCSR_IDLE) && head == tail)
                break;
            continue;
        }
        c = buffer[tail];
        tail = (tail + 1) & (SIZE - 1);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        putchar(c);
    }
    return overruns;
}

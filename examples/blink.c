/* blink.c: a real-time-interrupt blink. The RTI handler runs every 4.1 ms
   (2^13 E cycles at RTR = 0) and every 8th time toggles the LED on port A
   bit 6; main sleeps in WAI between interrupts and reports each change on
   the console. After six changes the program ends. Build and run:
       nobu -o blink.s19 blink.c && nobusim blink.s19 */
#include <hc11.h>
#include <stdio.h>

#define LED 0x40                /* PA6 */
#define TICKS_PER_CHANGE 8      /* about 33 ms */
#define CHANGES 6

static volatile unsigned char changes;
static unsigned char ticks;

__interrupt(rti) void tick(void)
{
    TFLG2 = TFLG2_RTIF;         /* clear the flag, or the interrupt comes back at once */
    if (++ticks == TICKS_PER_CHANGE) {
        ticks = 0;
        PORTA ^= LED;
        ++changes;
    }
}

static void print(const char *text)
{
    while (*text)
        putchar(*text++);
}

int main(void)
{
    unsigned char seen = 0;
    PACTL &= ~(PACTL_RTR1 | PACTL_RTR0);
    TMSK2 |= TMSK2_RTII;
    hc11_enable_interrupts();
    while (seen < CHANGES) {
        hc11_wait();
        if (changes != seen) {
            seen = changes;
            print(PORTA & LED ? "LED on\n" : "LED off\n");
        }
    }
    return 0;
}

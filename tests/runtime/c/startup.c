/* The start-up copies the variables' image from ROM into RAM: initialized
   variables get their values and the others are cleared, whatever the
   program left in them. main dirties every one and starts again at
   __start, once, with a mark kept outside the variables ($0100 is not used
   in the default map); const data is never written. hc11_early_init runs
   before the copy, in time to set the timer's prescaler, which only the
   first 64 cycles after reset may write. */
#include <hc11.h>

#define SECOND_RUN (*(volatile unsigned char *)0x0100)

int counter;
int table[3] = {1, 2, 3};
char text[] = "abc";
static int hidden = 5;
static char zeros[40];
const int fixed = 77;

void hc11_early_init(void)
{
    TMSK2 = TMSK2_PR1 | TMSK2_PR0;
}

static int as_at_reset(void)
{
    int i;
    if (counter != 0 || table[0] != 1 || table[2] != 3 || text[1] != 'b' || hidden != 5 || fixed != 77)
        return 0;
    for (i = 0; i < 40; ++i)
        if (zeros[i] != 0)
            return 0;
    return 1;
}

int main(void)
{
    int i;
    if ((TMSK2 & (TMSK2_PR1 | TMSK2_PR0)) != (TMSK2_PR1 | TMSK2_PR0))
        return 10;
    if (!as_at_reset())
        return SECOND_RUN + 1;
    if (SECOND_RUN)
        return 0;
    SECOND_RUN = 1;
    counter = -1;
    table[0] = table[2] = 9;
    text[1] = 'x';
    hidden = 6;
    for (i = 0; i < 40; ++i)
        zeros[i] = (char)(i + 1);
    asm(" jmp __start");
    return 3;
}

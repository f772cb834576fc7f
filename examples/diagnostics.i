# 1 "diagnostics.c"
# 1 "board.h" 1
#pragma ref PORTA
unsigned char *const PORTA = (unsigned char *) 0x1000;
int baud = 0x;
# 3 "diagnostics.c" 2

int ticks = 70000;
char *banner = "motor "
               "controller\q";
char initial = 'ab';
double huge = 1e999;

void delay(int n)
{
    while (n-- > 0)
        asm("nop");
    return $;
}

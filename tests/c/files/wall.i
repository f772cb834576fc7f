unsigned char too_big = 300;
unsigned char byte_max = 255, all_ones = -1;
char lowest = -128;
struct S { unsigned char b; } in_struct = {256};
int old_style();
int old_definition() { return 1; }
int f(unsigned char u, char flag, int i) {
    unsigned char local = 1000;
    signed char small;
    int n = 0;
    small = -200;
    if (u < 0) n++;
    if (flag == 256) n++;
    if (300 != u) n++;
    if (u <= 255) n++;
    if (u < 255) n++;
    if (flag > -129) n++;
    if (i < 0) n++;
    if (n = i) n++;
    if ((n = i)) n++;
    while ((n = i) != 0) n--;
    for (; n = i;) break;
    do n--; while (n = 0);
    n += undeclared(3);
    return n + local + small;
}

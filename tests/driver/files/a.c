/* a.c: the smallest program that shows it ran. */
int putchar(int c);

int main(void) {
    putchar('a');
    putchar('\n');
    return 0;
}

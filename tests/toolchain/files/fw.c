/* fw.c: a program whose output name has more than one dot. */
int putchar(int c);

int main(void) {
    putchar('o');
    putchar('k');
    putchar('\n');
    return 0;
}

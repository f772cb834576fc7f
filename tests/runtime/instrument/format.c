/* printf, sprintf and write of the run-time support. */
int printf(const char *format, ...);
int sprintf(char *buffer, const char *format, ...);
int write(int fd, const char *buffer, unsigned n);

int main(void)
{
    char buffer[40];
    int n;

    /* The smallest int is written as -32767 - 1 because 32768 does not fit a 16-bit int. */
    printf("[%d] [%5d] [%-5d] [%05d] [%d] [%u] [%i]\n", 42, -7, 13, -42, -32767 - 1, 65535u, 0);
    printf("[%x] [%X] [%04x] [0x%x] [%o] [%p] [%c] [%%] [%ld] [%hd]\n", 0xbeef, 0xbeef, 10, 255, 8, (void *)0x1234,
           'A', 3, 4);
    printf("[%s] [%8s] [%-8s] [%.2s] [%s] [%*d] [%-*d]\n", "abc", "abc", "abc", "abc", (char *)0, 4, 7, 3, 1);
    /* 5 pads to " 5"; %q and the lone % ending the format are not standard conversions. */
    printf("'\\x%2x' '\\x%2x' [%q] [%", 'A', 5);
    printf("]\n");
    n = sprintf(buffer, "null @%s:%d\n", "f.c", 12);
    /* n is 13 here, without the terminating null, so write sends only the text. */
    write(2, buffer, n);
    printf("%d\n", n);
    return 0;
}

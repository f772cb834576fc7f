/* A literal format with a floating conversion passed to the program's own
   variadic function, whose unit (wrapper_log.c) hands it to vprintf and
   knows no floating type: the floating formatter. */
int log_line(const char *format, ...);

int main(void)
{
    return log_line("%.1f\n", 0.25) != 4;
}

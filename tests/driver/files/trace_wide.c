/* trace_wide.c: 4-byte parameters and results in -t's trace, through the
   support's printf of each model: a long (past 16 bits under --long32)
   and a float, whose four bytes it shows. */
#ifdef __LONG32__
#define BIG 100000L
#else
#define BIG 1000L
#endif

long twice(long a) { return a * 2; }
float half(float x) { return x / 2; }

int main(void) {
    twice(BIG);
    half(3.0f);
    return 0;
}

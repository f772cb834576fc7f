/* sqrt: correctly rounded, by the square root of integers taken one bit at
   a time. x = m * 2^e with m of 24 bits; the radicand R = m * 2^s (s 25 or
   26, to make e - s even) has a root of 25 bits: the result's 24 and the
   bit that rounds, with the remainder telling whether more follows. The
   root is never halfway (an odd root squared is odd, R is even). Values of
   32 bits are kept in pairs of words (hi, lo), for int has 16. */
#include <errno.h>
#include <math.h>

typedef struct { unsigned hi, lo; } Pair;

/* The root of R = m * 2^shift (25 bits) in *root; returns whether a
   remainder is left. R's bits enter two at a time from the top of feed,
   where m starts (with a zero bit before it when shift is odd, so that
   the pairs align); the bits below m are zeros. */
static int integer_root(Pair m, int shift, Pair *root)
{
    Pair q = { 0, 0 };
    Pair r = { 0, 0 };
    Pair t;
    Pair feed;
    int i;

    feed.hi = m.hi << 8 | m.lo >> 8;
    feed.lo = m.lo << 8;
    if (shift & 1) {
        feed.lo = feed.lo >> 1 | feed.hi << 15;
        feed.hi >>= 1;
    }
    for (i = 0; i < 25; ++i) {
        r.hi = r.hi << 2 | r.lo >> 14;
        r.lo = r.lo << 2 | feed.hi >> 14;
        feed.hi = feed.hi << 2 | feed.lo >> 14;
        feed.lo <<= 2;
        t.hi = q.hi << 2 | q.lo >> 14;
        t.lo = q.lo << 2 | 1;
        q.hi = q.hi << 1 | q.lo >> 15;
        q.lo <<= 1;
        if (r.hi > t.hi || (r.hi == t.hi && r.lo >= t.lo)) {
            r.hi -= t.hi + (r.lo < t.lo);
            r.lo -= t.lo;
            q.lo |= 1;
        }
    }
    *root = q;
    return r.hi != 0 || r.lo != 0;
}

double sqrt(double x)
{
    union { double f; unsigned w[2]; } u;
    Pair m;
    Pair q;
    int e;
    int shift;
    int more;
    unsigned round;

    if (x == 0 || x != x)
        return x; /* -0 stays -0, a NaN its own */
    if (x < 0) {
        errno = EDOM;
        return (x - x) / (x - x);
    }
    u.f = x;
    e = (int)(u.w[0] >> 7 & 0xFF);
    if (e == 0xFF)
        return x;
    m.hi = u.w[0] & 0x7F;
    m.lo = u.w[1];
    if (e == 0) {
        /* Subnormal: move the leading bit to where the hidden one is. */
        e = 1;
        while ((m.hi & 0x80) == 0) {
            m.hi = m.hi << 1 | m.lo >> 15;
            m.lo <<= 1;
            --e;
        }
    } else {
        m.hi |= 0x80;
    }
    e -= 150; /* x = m * 2^e */
    shift = (e & 1) ? 25 : 26;
    e -= shift;
    more = integer_root(m, shift, &q);
    /* sqrt(x) = q * 2^(e/2), q of 25 bits: drop the rounding bit. */
    round = q.lo & 1;
    q.lo = q.lo >> 1 | q.hi << 15;
    q.hi >>= 1;
    if (round && (more || (q.lo & 1))) {
        if (++q.lo == 0)
            ++q.hi;
    }
    /* The exponent field less one, for q's leading bit adds it (or two when
       the rounding carried out). */
    u.w[0] = (unsigned)(e / 2 + 1 + 149) << 7;
    u.w[0] += q.hi;
    u.w[1] = q.lo;
    return u.f;
}

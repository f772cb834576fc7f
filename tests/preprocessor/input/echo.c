x/**/y "open
#define Q(a) a
Q(x/**/y) "also

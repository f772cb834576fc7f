* hugeval.s: __huge_val, the positive infinity that <math.h> calls
* HUGE_VAL (IEEE single, big-endian as the processor stores words).
        sect    0
___huge_val fdb $7F80,$0000

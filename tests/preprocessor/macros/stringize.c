/* Parameter names stand inside quotes in the bodies, with plain, quoted and empty arguments. */
#define str(x) "x"
#define chr(x) 'x'
str(abc) str("abc") chr(a) str() str(a b)
#define notparam(x) "x y" x
notparam(1)

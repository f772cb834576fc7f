/* Changes line number and file name through #line and the short "#" form, then reads both back. */
one
#line 100 "x.c"
hundred
# 7 "y.c"
seven __LINE__ __FILE__
#line 20
twenty

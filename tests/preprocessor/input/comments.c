a/**/b
c /* x */
d/* x */
e /* /* nested */ f
g /* two
lines */ h
i

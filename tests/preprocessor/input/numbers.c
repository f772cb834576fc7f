/* Numeric spellings in hexadecimal, octal, floating and suffixed forms, with oddities such as 08. */
0x1fUL 1.5e3L .5 07 0x19 1e+5 .x 12lu 3.f 9.2e+09f 1E-08
08

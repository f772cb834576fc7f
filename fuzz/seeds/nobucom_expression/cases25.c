/* A constant comparison and constant casts; (unsigned char)300 keeps 300 - 256 = 44. */
2.0 >= 1.0;
(char)300;
(char)100;
(unsigned char)300;
(int)40000.0;
(int)-1.5;
(int)3e9;
(float)1e38

(char)x;
(short)x;
(unsigned char)x;
(unsigned short)c;
(long)x;
(float)x;
(double)fl;
(int)fl

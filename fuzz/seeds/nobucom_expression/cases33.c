(float)d;
(unsigned)d;
(double)u;
(unsigned)40000.0;
(double)40000u;
(unsigned)p;
(int)p;
(char *)p

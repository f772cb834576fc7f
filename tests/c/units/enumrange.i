# 1 "enumrange.c"
enum A { X = 0x8000, Y = 32767, Z, W = -32767 - 1, V = 65535u };
enum B { P = 32766, Q, R = 0x7FFF };
int f(void) { return X + Z + W + P + Q + R; }

/* 200 bytes of variables: with crt.s's 2-byte exit hook, 10 more than the
   192 that a1's 256 bytes of RAM leave beside its 64 bytes of stack room. */
char buffer[200];

int main(void) { return buffer[0]; }

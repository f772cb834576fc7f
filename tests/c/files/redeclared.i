int f(int p) {
    int a = 1;
    a++;
    int a = 2;
    for (int i = 0; i < 2; ++i) { int i = 5; a += i; }
    { int a = 3; a++; }
    int b = a;
    b++;
    int p = 0;
    return b;
}

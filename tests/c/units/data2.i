# 1 "data2.c"
static int a = 1;
static int b = 2;
static const char c[] = "const";
static const char d[] = "more";
int e = 3;
const int f = 4;
float fl = 1.5;
double db = -2.0;
char wide_area[40000u];
char wide_init[33000u] = {1};
struct Bits { unsigned a:3; unsigned b:2; } two = {3, 3};

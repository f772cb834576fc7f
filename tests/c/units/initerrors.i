# 1 "initerrors.c"
char two[2] = "abc";
struct S { int a; int b; } s = 1;
int x = 1, y = {2}, z[2] = {1, 2, 3};
struct Undone;
struct Undone w = {1};
int *bad = 3.5;
int nonconst = g;
struct B { unsigned a:3; unsigned b:2; } bits = {3, 4};
int arr[3] = 5;
int ok;
union BU { int a:3; int b; } bu = {1, 2};
union BV { unsigned a:3; unsigned b:5; } bv = {0, 8};

# 1 "layout.c"
struct A { char c; int i; };
struct B { int a:3; int b:5; char c; };
struct C { char c; int a:3; };
struct D { unsigned a:3; unsigned b:14; };
struct E { unsigned a:3; unsigned :0; unsigned b:2; };
union F { char c; int i; unsigned bits:9; };
struct G { char c[3]; };
struct H { struct G g; char d; double x; };
enum E1 { A1, B1 = 300 };
enum E2 { A2 = -1, B2 };
enum E3 { A3, B3 };
int sizes[] = { sizeof(struct A), sizeof(struct B), sizeof(struct C), sizeof(struct D),
                sizeof(struct E), sizeof(union F), sizeof(struct G), sizeof(struct H),
                sizeof(enum E1), sizeof(enum E2), sizeof(enum E3), B2, B1 };
struct B b = {1, 2, 'c'};
struct C c = {'x', 3};
struct D d = {5, 1000};
struct E e = {7, 3};
struct Wide { char a[40000u]; int b; int c; };
union WideU { char a[40000u]; int b; };
int wide_layout[] = { (int)&((struct Wide *)0)->b, (int)&((struct Wide *)0)->c, sizeof(struct Wide), sizeof(union WideU) };
struct Elided { unsigned m0; union { unsigned b:1; char c[2][2]; } u; char z; } elided = {7, 1, 9};
struct Trailing { char c; unsigned :4; } trailing[2] = {1, 2};

# 1 "switcherrors.c"
void cs(void) { case 1: ; }
void ds(void) { default: ; }
void ce(int x) { switch (x) { case x: ; } }
void cd(int x) { switch (x) { case 1.5: ; } }
void du(int x) { switch (x) { case 1: case 2: case 1: ; } }
void xd(int x) { switch (x) { default: ; default: ; } }
void sd(double d) { switch (d) { case 1: ; } }
void sp(int *p) { switch (p) { case 0: ; } }
void nc(int x) { switch (x) { } }
void nd(int x) { switch (x) { default: ; } }
void lo(int x) { while (x) { switch (x) { case 1: break; } continue; } }
void bs(int x) { switch (x) { case 1: break; } break; }

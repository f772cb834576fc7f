#line 1 "output_file.c"
int a;

/* data_last.c: a unit that ends with its variables, assembled before
   code_after.s, whose code names no section: it must still go to the code
   section, not among the variables. */
int code_after(void);

int main(void) {
    unsigned where = (unsigned)code_after;
    return where >= 0x4000 && code_after() == 42 ? 0 : 1;
}

int table[3] = {1, 2, 3};
int counter;

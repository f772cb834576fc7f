/* char_array_initializer.c: elements of a char array given constants
   outside -128..127. They convert as a char scalar's initializer does
   (the low 8 bits, with the warning "overflow in constant expression"),
   but were refused with "initializer must be constant". Found by
   diffgen. */
char a[3] = {200, -129, 300u};
char s = 200;

int main(void) { return a[0] != -56 || a[1] != 127 || a[2] != 44 || s != -56; }

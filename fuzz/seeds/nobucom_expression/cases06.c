/* Applies sizeof to expressions and types; "abc" counts 4 bytes with its terminator. */
sizeof ia / sizeof ia[0];
sizeof(x)[ia];
sizeof "abc";
sizeof("abc");
sizeof(int);
sizeof(unsigned char);
sizeof(signed char) + sizeof(short int);
sizeof(unsigned long)

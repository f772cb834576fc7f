/* A backslash in a body followed by a byte of the parameter range keeps the byte. */
#define X(a) \ŸA a
X(1)
#define Y \… \ž
Y

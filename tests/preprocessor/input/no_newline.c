/* The macro stands on the last line, so its expansion meets the input's end. */
#define X 1
X

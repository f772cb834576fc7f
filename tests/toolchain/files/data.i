# 1 "data.c"
int first = 0x1234;
char letters[] = "AB";
struct { char c; int i; } padded = {7, -2};
unsigned char bits[2] = {255, 1};
int *points = &first;
static const char rom[] = "ro";
const char *to_rom = rom;

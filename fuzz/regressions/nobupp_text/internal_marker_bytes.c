XX ab x/**/y "open
#define M ab
M

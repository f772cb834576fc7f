/* The backslash carries the body onto a second line, so cont stands for 1 + 2. */
#define cont 1 \
  + 2
cont
next

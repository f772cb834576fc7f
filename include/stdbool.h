/* stdbool.h: bool, true and false. The compiler has no _Bool, so bool is
   unsigned char: a comparison or a logical operator stores as 0 or 1, but
   any other value is kept as it is (truncated to 8 bits), not made 1;
   write !!x to store the truth of x. */
#ifndef _STDBOOL_H
#define _STDBOOL_H

#define bool unsigned char
#define true 1
#define false 0
#define __bool_true_false_are_defined 1

#endif

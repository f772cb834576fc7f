/* Includes itself unconditionally, so nothing in the text ends the recursion. */
again
#include "self.h"

/* A fault in a header: the message names the header's line, then the
   line that included it. */
#include "pp.h"
int main(void) { return 0; }

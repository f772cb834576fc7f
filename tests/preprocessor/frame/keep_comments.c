one /* kept */ two
/* line
   comment */
three
#define X /* not kept in directives */ 1





X

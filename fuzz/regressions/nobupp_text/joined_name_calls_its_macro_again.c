/* Macro argument foo expands to text that itself calls cat. */
#define cat(a,b) a#b
#define foo *cat(f,oo)
cat(foo,1)

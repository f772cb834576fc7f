/* The macro definition puts the unknown directive second in the header. */
#define LIMIT 10
#frobnicate

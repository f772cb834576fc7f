/* a/util.c: a unit of the same file name as b/util.c. */
static int count = 1;

int util_level(void) { return count; }

const char *util_text(void) { return "alpha"; }

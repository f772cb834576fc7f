/* b/util.c: a unit of the same file name as a/util.c. */
static int count = 2;

int other_util_level(void) { return count; }

const char *other_util_text(void) { return "beta"; }

/*
 * Asks for a header, then has text that shows whether processing continues.
 */
#include "missing.h"
after

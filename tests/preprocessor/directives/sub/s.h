/* Includes s2.h by bare name, which lies beside it in sub. */
sub/s.h
#include "s2.h"

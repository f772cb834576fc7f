/* deps_sys.h: found through -isystem; brings its neighbour. */
#include "deps_next.h"

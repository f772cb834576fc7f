/*
 * Angle, quoted and macro-named includes in turn, closed by an end marker.
 */
#include <a.h>
#include <only2.h>
#include "sub/s.h"
#define mark <mark.h>
#include mark
end

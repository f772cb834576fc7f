/*
 * Malformed include lines, mixed with names given directly, followed by a comment, or supplied by
 * macros.
 */
#include
#include foo
#include "a.h" /* comment */
#include <a.h
#define HDR "a.h"
#include HDR
#define ANGLE <a.h>
#include ANGLE
end

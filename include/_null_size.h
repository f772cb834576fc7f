/* NULL and size_t, which several standard headers define; each of them
   includes this one. */
#ifndef _NULL_SIZE_H
#define _NULL_SIZE_H

#define NULL ((void *)0)

typedef unsigned int size_t; /* the type of sizeof */

#endif

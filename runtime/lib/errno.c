/* errno: the last error number a library routine set (<errno.h>). */
#include <errno.h>

int errno;

/*
 * A device is named as the header; the text below marks processing that went on.
 */
#include "/dev/null"
not reached

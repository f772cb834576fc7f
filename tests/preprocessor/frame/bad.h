/* The incomplete #if expression places an error inside a header, after ordinary text. */
int in_header;
#if 1 +
#endif

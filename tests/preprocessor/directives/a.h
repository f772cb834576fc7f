/* A single text line that shows in the output which a.h was included. */
cwd a.h

/* Marks in the output that a.h came from the inc2 directory. */
inc2/a.h

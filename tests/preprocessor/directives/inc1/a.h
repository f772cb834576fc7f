/* Marks in the output that a.h came from the inc1 directory. */
inc1/a.h

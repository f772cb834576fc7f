/* Its text shows that the search for a header reached inc2. */
inc2/only2.h

/* Its text shows that the nested include inside s.h was found. */
sub/s2.h

/* Its text names the directory, to tell this a.h from the others. */
dir/a.h

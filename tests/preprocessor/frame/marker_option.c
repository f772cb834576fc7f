/* A lone name that the source itself does not define. */
X

/* A single declaration is the whole input, with nothing to expand. */
int a;

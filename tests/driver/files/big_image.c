/* 1000 bytes of variables: they fit the RAM of the map they are built
   for, but their image in ROM does not fit beside the code. */
char image[1000];

int main(void) { return image[0]; }

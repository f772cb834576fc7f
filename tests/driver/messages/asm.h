/* Gives a unit that includes it a private function with an asm line. */
static int twice(void) {
    asm(" frob2");
    return 2;
}

/* broken.c: the compiler refuses this unit. */
int main(void) {
    return 0 +;
}

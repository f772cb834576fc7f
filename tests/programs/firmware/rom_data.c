/* Objects that are const stay in ROM with the code (from $4000 in the
   default map), static or external, alone or in arrays; the variables and
   a const volatile object live in RAM below it. Their values arrive
   without the start-up's copy. */
#include "check.h"

const char greeting[] = "hi";
const int table[3] = {10, -1, 40000u};
static const unsigned char bytes[2][2] = {{1, 2}, {3, 4}};
const char *const names[2] = {"a", "b"};
const volatile int status_word = 7;
int counter = 5;
const char *cursor = greeting;

static int in_rom(const volatile void *p) { return (unsigned)p >= 0x4000u; }

int main(void) {
    static const int local_table[2] = {3, 4};
    CHECK(in_rom(greeting) && in_rom(table) && in_rom(bytes) && in_rom(names) && in_rom(local_table));
    CHECK(!in_rom(&status_word) && !in_rom(&counter) && !in_rom(&cursor));
    CHECK(greeting[1] == 'i' && table[2] == (int)40000u && bytes[1][0] == 3 && names[1][0] == 'b');
    CHECK(local_table[1] == 4 && status_word == 7 && counter == 5 && cursor[0] == 'h');
    return CHECK_RESULT;
}

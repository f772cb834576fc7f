/* strings.c: the string routines firmware writes itself (length, copy,
   compare, search, reverse, word count) over a fixed text. */
#include "bench.h"

static const char text[] =
    "the quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. "
    "sphinx of black quartz, judge my vow! how vexingly quick daft zebras jump.";
static const char *const words[] = {"quick", "box", "zebras", "vow", "lazy", "missing", "jump", "the"};

char copy[200];
char reversed[200];

static int string_length(const char *s) {
    const char *p = s;
    while (*p) p++;
    return (int)(p - s);
}

/* The assignment is also the loop test, so the closing zero is copied before the loop ends; the
   target needs room for it. */
static void string_copy(char *to, const char *from) {
    while ((*to++ = *from++) != 0) continue;
}

/* Stops at the first difference or at the end of both strings. The casts order bytes above 127
   after ASCII even where char is signed. */
static int string_compare(const char *a, const char *b) {
    while (*a && *a == *b) {
        a++;
        b++;
    }
    return (unsigned char)*a - (unsigned char)*b;
}

static const char *string_search(const char *haystack, const char *needle) {
    for (; *haystack; haystack++) {
        const char *h = haystack, *n = needle;
        /* Needs no end test for the haystack: its closing zero cannot equal a nonzero needle
           character. */
        while (*n && *h == *n) {
            h++;
            n++;
        }
        if (!*n) return haystack;
    }
    return 0;
}

/* The target must be a separate buffer of length + 1 bytes, since writing in place would overwrite
   characters still to be read. */
static void string_reverse(char *to, const char *from, int length) {
    int i;
    for (i = 0; i < length; i++) to[i] = from[length - 1 - i];
    to[length] = 0;
}

/* Counts a word at its first character, so repeated spaces add nothing. Only a space separates
   words; "dog;" is one. */
static int count_words(const char *s) {
    int count = 0, in_word = 0;
    for (; *s; s++) {
        if (*s == ' ') {
            in_word = 0;
        } else if (!in_word) {
            in_word = 1;
            count++;
        }
    }
    return count;
}

int main(void) {
    unsigned checksum = 0;
    int round, i;
    for (round = 0; round < 3; round++) {
        int length = string_length(text);
        string_copy(copy, text);
        checksum += (unsigned)length + (unsigned)string_compare(copy, text);
        string_reverse(reversed, copy, length);
        checksum = checksum * 7 + (unsigned)string_compare(reversed, text) + (unsigned char)reversed[round];
        for (i = 0; i < 8; i++) {
            const char *found = string_search(copy, words[i]);
            /* Mixes in the offset of the match, 4 for "quick", or 0xFF for a word not found, such
               as "missing". */
            checksum = checksum * 5 + (found ? (unsigned)(found - copy) : 0xFFu);
        }
        checksum += (unsigned)count_words(copy);
        /* Spoils one character so that the next comparison is nonzero; string_copy restores it at
           the start of the next round. */
        copy[round * 10] = 'X';
        checksum ^= (unsigned)string_compare(copy, text);
    }
    RESULT(checksum, 0x2e7d);
}

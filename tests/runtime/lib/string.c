/* <string.h> at its edges. The expected values are the host C library's
   (this file builds and passes on the host as well). */
#include <errno.h>
#include <string.h>
#include "check.h"

/* Calls the string functions on short texts and checks the returned pointers and the bytes
   written, including those that must stay untouched. sign reduces a comparison result to -1, 0 or
   1, as C fixes only its sign and not its size. Each test function has its own buffers, but within
   one the checks often build on what the previous call left there, so their order matters. */
static int sign(int n) { return (n > 0) - (n < 0); }

static void test_memmove(void)
{
    char b[12];

    strcpy(b, "abcdefghij");
    /* Eleven bytes take in the ten letters and the closing zero, so a stray write there shows too. */
    CHECK(memmove(b + 2, b, 5) == b + 2 && memcmp(b, "ababcdehij", 11) == 0);  /* upward overlap */
    strcpy(b, "abcdefghij");
    CHECK(memmove(b, b + 3, 6) == b && memcmp(b, "defghighij", 11) == 0);  /* downward overlap */
    /* Length 0 copies nothing: the 'd' is still the one from the move before. */
    CHECK(memmove(b, "xyz", 0) == b && b[0] == 'd');
}

static void test_memchr_memcmp(void)
{
    static const char bytes[] = "ab\0c\351d";

    CHECK(memchr(bytes, 'c', 6) == bytes + 3);  /* past a zero byte */
    /* 0351 is 233, and -23 converted to unsigned char is also 233, so both find the same byte. */
    CHECK(memchr(bytes, 0351, 6) == bytes + 4 && memchr(bytes, -23, 6) == bytes + 4);
    CHECK(memchr(bytes, 'd', 5) == NULL && memchr(bytes, 'a', 0) == NULL);
    CHECK(memcmp("abc", "abd", 3) < 0 && memcmp("abd", "abc", 3) > 0 && memcmp("abc", "abd", 2) == 0);
    /* Bytes compare as unsigned char: 233 is above 97 even where plain char is signed. */
    CHECK(memcmp("\351", "a", 1) > 0 && memcmp("x", "y", 0) == 0);
    CHECK(memcmp("a\0b", "a\0c", 3) < 0);  /* zero bytes do not stop it */
}

static void test_copies(void)
{
    char b[10];

    memset(b, 'x', sizeof b);
    CHECK(strncpy(b, "ab", 5) == b && memcmp(b, "ab\0\0\0xxxxx", 10) == 0);  /* padded to n */
    memset(b, 'x', sizeof b);
    CHECK(strncpy(b, "abcdef", 3) == b && memcmp(b, "abcxxx", 6) == 0);  /* no zero byte */
    /* Only the zero byte is written; the 'b' of the earlier copy must survive behind it. */
    CHECK(strcpy(b, "") == b && b[0] == 0 && b[1] == 'b');
    strcpy(b, "ab");
    CHECK(strcat(b, "cd") == b && strcmp(b, "abcd") == 0 && strcat(b, "") == b && strlen(b) == 4);
    memset(b, 'x', sizeof b);
    strcpy(b, "ab");
    /* strncat adds a zero after the two characters it takes, which makes five bytes used and
       leaves the 'x' at index 5. */
    CHECK(strncat(b, "cdef", 2) == b && memcmp(b, "abcd\0x", 6) == 0);
    CHECK(strncat(b, "e", 5) == b && strcmp(b, "abcde") == 0 && strncat(b, "zz", 0) == b && strlen(b) == 5);
}

static void test_comparisons(void)
{
    /* The strncmp column depends on n: "abc" and "abd" differ at index 2, so a limit of 2 makes
       them equal. */
    static const struct { const char *a, *b; size_t n; int strcmp_sign, strncmp_sign; } cases[] = {
        { "abc", "abd", 3, -1, -1 },
        { "abc", "abd", 2, -1, 0 },
        { "ab", "abc", 5, -1, -1 },
        { "abc", "ab", 3, 1, 1 },
        { "same", "same", 100, 0, 0 },
        { "\351", "a", 1, 1, 1 },
        { "x", "y", 0, -1, 0 },
    };
    unsigned i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CHECK(sign(strcmp(cases[i].a, cases[i].b)) == cases[i].strcmp_sign);
        /* The program starts in the C locale and never changes it, so strcoll must order as strcmp
           does. */
        CHECK(sign(strcoll(cases[i].a, cases[i].b)) == cases[i].strcmp_sign);
        CHECK(sign(strncmp(cases[i].a, cases[i].b, cases[i].n)) == cases[i].strncmp_sign);
    }
}

static void test_searches(void)
{
    static const char s[] = "a,b;;c\351,";
    /* Here at is the offset in text, or -1 where the part does not occur. */
    static const struct { const char *part; int at; } parts[] = {
        { "", 0 }, { "abc", 0 }, { "c", 2 }, { "bc", 1 }, { "abd", 3 }, { "abcabdx", -1 }, { "x", -1 },
    };
    const char *text = "abcabd";
    unsigned i;

    /* The closing zero counts as part of the string: searching for 0 finds it at index 8. */
    CHECK(strchr(s, ',') == s + 1 && strchr(s, 0) == s + 8 && strchr(s, 'z') == NULL);
    CHECK(strchr(s, 0351) == s + 6 && strrchr(s, 0351) == s + 6);
    CHECK(strrchr(s, ',') == s + 7 && strrchr(s, 0) == s + 8 && strrchr(s, 'z') == NULL);
    CHECK(strrchr("", 'a') == NULL && strchr("", 0) != NULL);
    CHECK(strspn("aabxa", "ab") == 3 && strspn("xab", "ab") == 0 && strspn("ab", "") == 0 && strspn("", "a") == 0);
    CHECK(strcspn("xyab", "ba") == 2 && strcspn("xyz", "ab") == 3 && strcspn("xyz", "") == 3);
    CHECK(strpbrk(s, ";,") == s + 1 && strpbrk(s, "\351") == s + 6 && strpbrk(s, "xyz") == NULL
          && strpbrk(s, "") == NULL);
    for (i = 0; i < sizeof parts / sizeof parts[0]; ++i) {
        char *found = strstr(text, parts[i].part);
        CHECK(parts[i].at < 0 ? found == NULL : found == text + parts[i].at);
    }
    text = "aaab";
    /* "aab" fails at offset 0 only on its third character; the search must resume at offset 1, not
       behind the partial match. */
    CHECK(strstr(text, "aab") == text + 1 && strstr(text, "b") == text + 3 && strstr("", "") != NULL
          && strstr("", "a") == NULL && strstr("ab", "abc") == NULL);
}

static void test_strtok(void)
{
    /* Arrays and not pointers to literals, because strtok writes into its text. */
    char s[] = ";;one,two;;,three;";
    char single[] = "word";
    char only_separators[] = ",,;";

    CHECK(strcmp(strtok(s, ";,"), "one") == 0);
    /* With only the comma as separator, the semicolons stay in the token. */
    CHECK(strcmp(strtok(NULL, ","), "two;;") == 0);  /* the set may change */
    CHECK(strcmp(strtok(NULL, ";,"), "three") == 0);
    CHECK(strtok(NULL, ";,") == NULL && strtok(NULL, ";,") == NULL);
    /* Each separator that ended a token is now zero, at 5, 11 and 17; the one at 9 was no
       separator in that call. */
    CHECK(s[5] == 0 && s[11] == 0 && s[17] == 0 && s[9] == ';');
    CHECK(strtok(single, ",") == single && strtok(NULL, ",") == NULL);
    CHECK(strtok(only_separators, ",;") == NULL);
}

static void test_locale_and_errors(void)
{
    char b[6];

    memset(b, 'x', sizeof b);
    /* Four characters and the zero just fit in 5. With room for 4 the result is still the full
       length, but the buffer's contents are then unspecified and so not compared. */
    CHECK(strxfrm(b, "abcd", 5) == 4 && strcmp(b, "abcd") == 0);
    memset(b, 'x', sizeof b);
    CHECK(strxfrm(b, "abcd", 4) == 4 && strxfrm(NULL, "abc", 0) == 3);
    /* The wording is up to the library, so the messages need only exist and differ. */
    CHECK(strerror(ERANGE) != NULL && strerror(EDOM) != NULL && strcmp(strerror(ERANGE), strerror(EDOM)) != 0);
    CHECK(strerror(0) != NULL && strerror(12345) != NULL);
}

int main(void)
{
    test_memmove();
    test_memchr_memcmp();
    test_copies();
    test_comparisons();
    test_searches();
    test_strtok();
    test_locale_and_errors();
    return CHECK_RESULT;
}

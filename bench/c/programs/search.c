/* search.c: a plain string search, counting where each of five patterns
   occurs in a text of 1000 characters made of repeated words. main
   returns 0 when every count is the one worked out beforehand. */
#define TEXT 1000

char text[TEXT + 1];
const char *words[] = {"the ", "quick ", "brown ", "fox ", "jumps ", "over ", "a ", "lazy ", "dog, "};
const char *patterns[] = {"the", "fox lazy", "over the jumps", "o", "lazy cat"};
const int expected[] = {24, 23, 23, 92, 0};

static int length(const char *s) {
    int n = 0;
    while (s[n]) n++;
    return n;
}

static int count(const char *t, const char *p) {
    int n = 0, m = length(p), i, j;
    for (i = 0; t[i]; i++) {
        for (j = 0; j < m && t[i + j] == p[j]; j++) continue;
        if (j == m) n++;
    }
    return n;
}

int main(void) {
    int at = 0, w = 0, k;
    while (at < TEXT) {
        const char *s = words[w];
        w = (w + 4) % 9;
        while (*s && at < TEXT) text[at++] = *s++;
    }
    text[TEXT] = 0;
    for (k = 0; k < 5; k++)
        if (count(text, patterns[k]) != expected[k]) return k + 1;
    return 0;
}

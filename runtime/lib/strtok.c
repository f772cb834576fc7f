/* strtok: the tokens of s separated by bytes of set, one per call; a null
   s continues after the last token. Each token is ended in place. */
#include <string.h>

static char *rest;

char *strtok(char *s, const char *set)
{
    char *token;

    if (!s)
        s = rest;
    if (!s)
        return NULL;
    s += strspn(s, set);
    if (!*s) {
        rest = NULL;
        return NULL;
    }
    token = s;
    s += strcspn(s, set);
    if (*s)
        *s++ = 0;
    else
        s = NULL;
    rest = s;
    return token;
}

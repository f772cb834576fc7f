/* strstr: the first place where s holds the string part, or null; an
   empty part is found at s itself. */
#include <string.h>

char *strstr(const char *s, const char *part)
{
    size_t n = strlen(part);

    if (!n)
        return (char *)s;
    for (; *s; ++s) {
        if (*s == *part && strncmp(s, part, n) == 0)
            return (char *)s;
    }
    return NULL;
}

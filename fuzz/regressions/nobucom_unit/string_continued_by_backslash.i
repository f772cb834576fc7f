char *s = "abc\
def";

# 1 "empty.c"

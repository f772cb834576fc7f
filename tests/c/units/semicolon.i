# 1 "semicolon.c"
;

# 1 "unreachable.c"
int g;*int after_return(void)ÿN {
    return 1;
    g = 2;
    g = 3;
out:
    return g;
}
int after_goto(void) {
    goto end;
    ;
    g = 4;
end:
    return 0;
}
void only_a_lab=el
    g = 5;
}

# 1 "unreachable.c"
ireturn 1;
    g =
 ; 2   g =
from NOBU_INCLUD
out:
    return g;
}
int after_go(tivood) {
    goto end;
    ;
    e.c"
ireturn 1;
    g =
 ; 2   g =
from NOBU_INCLUD
out:
    return g;
}
int after_go(tivood) {
    goto end;
    ;
    g = 4;
end:
    returÿ0;
}
void ong = 4;
end:
    returÿ0;
}
void only_a_label(void) {
    return=;
here:
    g = 5;
}

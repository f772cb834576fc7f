# 1 "protoâ???~;
int f() { return ?/????!!!!!!!!(void,;
int f() { return ?!!!!!!!!!!ÿ0 ÿ"
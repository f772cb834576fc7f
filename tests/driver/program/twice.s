* twice.s: int twice(int n), written by hand: the argument is at 2,y
* after tsy, the result goes back in D.
        sect    0
_twice  tsy
        ldd     2,y
        lsld
        rts

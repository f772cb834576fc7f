* framed.s: a routine written by hand for both models, with a frame line
* for --size.
*@long any
        sect    0
_framed rts
*@frame _framed 0 calls

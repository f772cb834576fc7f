* narrow.s: a unit as nobucom writes it without --long32.
        sect    0
_narrow rts
*@frame _narrow 0 calls

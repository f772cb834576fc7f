* marked.s: a unit as nobucom writes it under --long32.
*@long 32
        sect    0
_wide   rts
*@frame _wide 0 calls

* strxfrm.s: strxfrm.c compiled by nobucom.
	sect 0
_strxfrm:
;  length -> 6,x
;       n -> 14,x
;       s -> 12,x
;      to -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 12,x
	std 0,x
	jsr  _strlen
	tsx
	std 6,x
	cpd 14,x
	bhs  L2._lstrxfrm
	ldd 10,x
	std 0,x
	ldd 12,x
	std 2,x
	ldd 6,x
	addd #1
	std 4,x
	jsr  _memcpy
	tsx
L2._lstrxfrm:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrxfrm:
*@frame _strxfrm 8 calls _strlen _memcpy

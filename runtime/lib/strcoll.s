* strcoll.s: strcoll.c compiled by nobucom.
	sect 0
_strcoll:
;       b -> 8,x
;       a -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	ldd 8,x
	std 2,x
	jsr  _strcmp
	tsx
	pulx
	pulx
	rts
L1._lstrcoll:
*@frame _strcoll 4 calls _strcmp

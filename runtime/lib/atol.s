* atol.s: atol.c compiled by nobucom.
	sect 0
_atol:
;       s -> 8,x
	pshx
	pshx
	pshx
	tsx
	ldd 8,x
	std 0,x
	ldd #0
	std 2,x
	ldd #10
	std 4,x
	jsr  _strtol
	tsx
	pulx
	pulx
	pulx
	rts
L3._latol:
*@frame _atol 6 calls _strtol

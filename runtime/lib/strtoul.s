* strtoul.s: strtoul.c compiled by nobucom.
	sect 0
_strtoul:
;    base -> 14,x
;     end -> 12,x
;       s -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 0,x
	ldd 12,x
	std 2,x
	ldd 14,x
	std 4,x
	ldd #0
	std 6,x
	jsr  ___strtou
	tsx
	pulx
	pulx
	pulx
	pulx
	rts
L3._lstrtoul:
*@frame _strtoul 8 calls ___strtou

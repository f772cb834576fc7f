* tolower.s: tolower.c compiled by nobucom.
	sect 0
_tolower:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #65
	blt  L3._ltolower
	ldd 0,x
	cpd #90
	bgt  L3._ltolower
	ldd 6,x
	addd #32
	std 2,x
	jmp  L4._ltolower
L3._ltolower:
	ldd 6,x
	std 2,x
L4._ltolower:
	ldd 2,x
	pulx
	pulx
	rts
L1._ltolower:
*@frame _tolower 4 calls

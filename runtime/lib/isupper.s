* isupper.s: isupper.c compiled by nobucom.
	sect 0
_isupper:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #65
	blt  L3._lisupper
	ldd 0,x
	cpd #90
	bgt  L3._lisupper
	ldd #1
	std 2,x
	jmp  L4._lisupper
L3._lisupper:
	ldd #0
	std 2,x
L4._lisupper:
	ldd 2,x
	pulx
	pulx
	rts
L1._lisupper:
*@frame _isupper 4 calls

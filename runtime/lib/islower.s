* islower.s: islower.c compiled by nobucom.
	sect 0
_islower:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #97
	blt  L3._lislower
	ldd 0,x
	cpd #122
	bgt  L3._lislower
	ldd #1
	std 2,x
	jmp  L4._lislower
L3._lislower:
	ldd #0
	std 2,x
L4._lislower:
	ldd 2,x
	pulx
	pulx
	rts
L1._lislower:
*@frame _islower 4 calls

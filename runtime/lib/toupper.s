* toupper.s: toupper.c compiled by nobucom.
	sect 0
_toupper:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #97
	blt  L3._ltoupper
	ldd 0,x
	cpd #122
	bgt  L3._ltoupper
	ldd 6,x
	subd #32
	std 2,x
	jmp  L4._ltoupper
L3._ltoupper:
	ldd 6,x
	std 2,x
L4._ltoupper:
	ldd 2,x
	pulx
	pulx
	rts
L1._ltoupper:
*@frame _toupper 4 calls

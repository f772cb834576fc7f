* abs.s: abs.c compiled by nobucom.
	sect 0
_abs:
;       n -> 4,x
	pshx
	tsx
	ldd 4,x
	cpd #0
	bge  L5._labs
	ldd 4,x
	nega
	negb
	sbca #0
	std 0,x
	jmp  L6._labs
L5._labs:
	ldd 4,x
	std 0,x
L6._labs:
	ldd 0,x
	pulx
	rts
L3._labs:
*@frame _abs 2 calls

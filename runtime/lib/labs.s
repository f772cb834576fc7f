* labs.s: labs.c compiled by nobucom.
	sect 0
_labs:
;       n -> 4,x
	pshx
	tsx
	ldd 4,x
	cpd #0
	bge  L5._llabs
	ldd 4,x
	nega
	negb
	sbca #0
	std 0,x
	jmp  L6._llabs
L5._llabs:
	ldd 4,x
	std 0,x
L6._llabs:
	ldd 0,x
	pulx
	rts
L3._llabs:
*@frame _labs 2 calls

* isspace.s: isspace.c compiled by nobucom.
	sect 0
_isspace:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #32
	beq  L5._lisspace
	ldd 0,x
	cpd #9
	blt  L3._lisspace
	ldd 0,x
	cpd #13
	bgt  L3._lisspace
L5._lisspace:
	ldd #1
	std 2,x
	jmp  L4._lisspace
L3._lisspace:
	ldd #0
	std 2,x
L4._lisspace:
	ldd 2,x
	pulx
	pulx
	rts
L1._lisspace:
*@frame _isspace 4 calls

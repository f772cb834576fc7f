* isdigit.s: isdigit.c compiled by nobucom.
	sect 0
_isdigit:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #48
	blt  L3._lisdigit
	ldd 0,x
	cpd #57
	bgt  L3._lisdigit
	ldd #1
	std 2,x
	jmp  L4._lisdigit
L3._lisdigit:
	ldd #0
	std 2,x
L4._lisdigit:
	ldd 2,x
	pulx
	pulx
	rts
L1._lisdigit:
*@frame _isdigit 4 calls

* isprint.s: isprint.c compiled by nobucom.
	sect 0
_isprint:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #32
	blt  L3._lisprint
	ldd 0,x
	cpd #127
	bge  L3._lisprint
	ldd #1
	std 2,x
	jmp  L4._lisprint
L3._lisprint:
	ldd #0
	std 2,x
L4._lisprint:
	ldd 2,x
	pulx
	pulx
	rts
L1._lisprint:
*@frame _isprint 4 calls

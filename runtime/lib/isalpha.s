* isalpha.s: isalpha.c compiled by nobucom.
	sect 0
_isalpha:
;       c -> 8,x
	pshx
	pshx
	pshx
	tsx
	ldd 8,x
	std 2,x
	cpd #97
	blt  L6._lisalpha
	ldd 2,x
	cpd #122
	ble  L5._lisalpha
L6._lisalpha:
	ldd 8,x
	std 0,x
	cpd #65
	blt  L3._lisalpha
	ldd 0,x
	cpd #90
	bgt  L3._lisalpha
L5._lisalpha:
	ldd #1
	std 4,x
	jmp  L4._lisalpha
L3._lisalpha:
	ldd #0
	std 4,x
L4._lisalpha:
	ldd 4,x
	pulx
	pulx
	pulx
	rts
L1._lisalpha:
*@frame _isalpha 6 calls

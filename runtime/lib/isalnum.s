* isalnum.s: isalnum.c compiled by nobucom.
	sect 0
_isalnum:
;       c -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 4,x
	cpd #97
	blt  L6._lisalnum
	ldd 4,x
	cpd #122
	ble  L7._lisalnum
L6._lisalnum:
	ldd 10,x
	std 2,x
	cpd #65
	blt  L8._lisalnum
	ldd 2,x
	cpd #90
	ble  L7._lisalnum
	jmp  L8._lisalnum
L7._lisalnum:
	ldd #1
	std 6,x
	jmp  L4._lisalnum
L8._lisalnum:
	ldd 10,x
	std 0,x
	cpd #48
	blt  L3._lisalnum
	ldd 0,x
	cpd #57
	bgt  L3._lisalnum
	jmp  L7._lisalnum
L3._lisalnum:
	ldd #0
	std 6,x
L4._lisalnum:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lisalnum:
*@frame _isalnum 8 calls

* isxdigit.s: isxdigit.c compiled by nobucom.
	sect 0
_isxdigit:
;       c -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 4,x
	cpd #48
	blt  L6._lisxdigit
	ldd 4,x
	cpd #57
	ble  L7._lisxdigit
L6._lisxdigit:
	ldd 10,x
	std 2,x
	cpd #97
	blt  L8._lisxdigit
	ldd 2,x
	cpd #102
	ble  L7._lisxdigit
	jmp  L8._lisxdigit
L7._lisxdigit:
	ldd #1
	std 6,x
	jmp  L4._lisxdigit
L8._lisxdigit:
	ldd 10,x
	std 0,x
	cpd #65
	blt  L3._lisxdigit
	ldd 0,x
	cpd #70
	bgt  L3._lisxdigit
	jmp  L7._lisxdigit
L3._lisxdigit:
	ldd #0
	std 6,x
L4._lisxdigit:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lisxdigit:
*@frame _isxdigit 8 calls

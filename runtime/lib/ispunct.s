* ispunct.s: ispunct.c compiled by nobucom.
	sect 0
_ispunct:
;       c -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 4,x
	cpd #32
	ble  L3._lispunct
	ldd 4,x
	cpd #127
	bge  L3._lispunct
	ldd 4,x
	cpd #97
	blt  L5._lispunct
	ldd 4,x
	cpd #122
	ble  L3._lispunct
	jmp  L5._lispunct
L3._lispunct:
	ldd #0
	std 6,x
	jmp  L4._lispunct
L5._lispunct:
	ldd 10,x
	std 2,x
	cpd #65
	blt  L6._lispunct
	ldd 2,x
	cpd #90
	ble  L3._lispunct
L6._lispunct:
	ldd 10,x
	std 0,x
	cpd #48
	blt  L7._lispunct
	ldd 0,x
	cpd #57
	ble  L3._lispunct
L7._lispunct:
	ldd #1
	std 6,x
L4._lispunct:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lispunct:
*@frame _ispunct 8 calls

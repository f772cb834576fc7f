* isgraph.s: isgraph.c compiled by nobucom.
	sect 0
_isgraph:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #32
	ble  L3._lisgraph
	ldd 0,x
	cpd #127
	bge  L3._lisgraph
	ldd #1
	std 2,x
	jmp  L4._lisgraph
L3._lisgraph:
	ldd #0
	std 2,x
L4._lisgraph:
	ldd 2,x
	pulx
	pulx
	rts
L1._lisgraph:
*@frame _isgraph 4 calls

* iscntrl.s: iscntrl.c compiled by nobucom.
	sect 0
_iscntrl:
;       c -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 0,x
	cpd #0
	blt  L6._liscntrl
	ldd 0,x
	cpd #32
	blt  L5._liscntrl
L6._liscntrl:
	ldd 6,x
	cpd #127
	bne  L3._liscntrl
L5._liscntrl:
	ldd #1
	std 2,x
	jmp  L4._liscntrl
L3._liscntrl:
	ldd #0
	std 2,x
L4._liscntrl:
	ldd 2,x
	pulx
	pulx
	rts
L1._liscntrl:
*@frame _iscntrl 4 calls

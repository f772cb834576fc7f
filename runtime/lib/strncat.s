* strncat.s: strncat.c compiled by nobucom.
	sect 0
_strncat:
;       d -> 4,x
;       n -> 12,x
;       s -> 10,x
;      to -> 8,x
	pshx
	pshx
	pshx
	tsx
	ldd 8,x
	std 4,x
	jmp  L3._lstrncat
L2._lstrncat:
	ldd 4,x
	addd #1
	std 4,x
L3._lstrncat:
	ldy 4,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrncat
	coma
X0._lstrncat:
	cpd #0
	bne  L2._lstrncat
	jmp  L8._lstrncat
L5._lstrncat:
	ldd 4,x
	std 2,x
	addd #1
	std 4,x
	ldd 10,x
	std 0,x
	addd #1
	std 10,x
	ldy 0,x
	ldab 0,y
	ldy 2,x
	stab 0,y
L6._lstrncat:
	ldd 12,x
	subd #1
	std 12,x
L8._lstrncat:
	ldd 12,x
	cpd #0
	beq  L9._lstrncat
	ldy 10,x
	ldab 0,y
	clra
	tstb
	bpl X1._lstrncat
	coma
X1._lstrncat:
	cpd #0
	bne  L5._lstrncat
L9._lstrncat:
	ldab #0
	ldy 4,x
	stab 0,y
	ldd 8,x
	pulx
	pulx
	pulx
	rts
L1._lstrncat:
*@frame _strncat 6 calls

* strcat.s: strcat.c compiled by nobucom.
	sect 0
_strcat:
;       d -> 6,x
;       s -> 12,x
;      to -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 6,x
	jmp  L3._lstrcat
L2._lstrcat:
	ldd 6,x
	addd #1
	std 6,x
L3._lstrcat:
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrcat
	coma
X0._lstrcat:
	cpd #0
	bne  L2._lstrcat
L5._lstrcat:
L6._lstrcat:
	ldd 6,x
	std 4,x
	addd #1
	std 6,x
	ldd 12,x
	std 2,x
	addd #1
	std 12,x
	ldy 2,x
	ldab 0,y
	std 0,x
	ldy 4,x
	stab 0,y
	ldd 0,x
	clra
	tstb
	bpl X1._lstrcat
	coma
X1._lstrcat:
	cpd #0
	bne  L5._lstrcat
	ldd 10,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrcat:
*@frame _strcat 8 calls

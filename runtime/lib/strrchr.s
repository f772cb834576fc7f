* strrchr.s: strrchr.c compiled by nobucom.
	sect 0
_strrchr:
;   found -> 0,x
;  wanted -> 2,x
;       c -> 8,x
;       s -> 6,x
	pshx
	pshx
	tsx
	ldd 8,x
	stab 2,x
	ldd #0
	std 0,x
L2._lstrrchr:
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrrchr
	coma
X0._lstrrchr:
	pshb
	psha
	ldab 2,x
	clra
	tstb
	bpl X1._lstrrchr
	coma
X1._lstrrchr:
	tsy
	cpd 0,y
	puly
	bne  L6._lstrrchr
	ldd 6,x
	std 0,x
L6._lstrrchr:
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X2._lstrrchr
	coma
X2._lstrrchr:
	cpd #0
	bne  L8._lstrrchr
	ldd 0,x
	pulx
	pulx
	rts
L8._lstrrchr:
L3._lstrrchr:
	ldd 6,x
	addd #1
	std 6,x
	jmp  L2._lstrrchr
L1._lstrrchr:
*@frame _strrchr 6 calls

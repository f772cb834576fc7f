* strstr.s: strstr.c compiled by nobucom.
	sect 0
_strstr:
;       n -> 10,x
;    part -> 16,x
;       s -> 14,x
	tsx
	xgdx
	subd #12
	xgdx
	txs
	ldd 16,x
	std 0,x
	jsr  _strlen
	tsx
	std 10,x
	cpd #0
	bne  L7._lstrstr
	ldd 14,x
	xgdx
	addd #12
	xgdx
	txs
	rts
L7._lstrstr:
	ldy 14,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrstr
	coma
X0._lstrstr:
	cpd #0
	bne  L4._lstrstr
	ldd #0
	xgdx
	addd #12
	xgdx
	txs
	rts
L4._lstrstr:
	ldd 14,x
	std 8,x
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X1._lstrstr
	coma
X1._lstrstr:
	pshb
	psha
	ldd 16,x
	std 6,x
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X2._lstrstr
	coma
X2._lstrstr:
	tsy
	cpd 0,y
	puly
	bne  L8._lstrstr
	ldd 8,x
	std 0,x
	ldd 6,x
	std 2,x
	ldd 10,x
	std 4,x
	jsr  _strncmp
	tsx
	cpd #0
	bne  L8._lstrstr
	ldd 14,x
	xgdx
	addd #12
	xgdx
	txs
	rts
L8._lstrstr:
L5._lstrstr:
	ldd 14,x
	addd #1
	std 14,x
	jmp  L7._lstrstr
L1._lstrstr:
*@frame _strstr 14 calls _strlen _strncmp

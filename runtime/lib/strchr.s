* strchr.s: strchr.c compiled by nobucom.
	sect 0
_strchr:
;  wanted -> 0,x
;       c -> 6,x
;       s -> 4,x
	pshx
	tsx
	ldd 6,x
	stab 0,x
L2._lstrchr:
	ldy 4,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrchr
	coma
X0._lstrchr:
	pshb
	psha
	ldab 0,x
	clra
	tstb
	bpl X1._lstrchr
	coma
X1._lstrchr:
	tsy
	cpd 0,y
	puly
	bne  L6._lstrchr
	ldd 4,x
	pulx
	rts
L6._lstrchr:
	ldy 4,x
	ldab 0,y
	clra
	tstb
	bpl X2._lstrchr
	coma
X2._lstrchr:
	cpd #0
	bne  L8._lstrchr
	ldd #0
	pulx
	rts
L8._lstrchr:
L3._lstrchr:
	ldd 4,x
	addd #1
	std 4,x
	jmp  L2._lstrchr
L1._lstrchr:
*@frame _strchr 4 calls

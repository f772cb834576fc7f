* strspn.s: strspn.c compiled by nobucom.
	sect 0
_strspn:
;       n -> 6,x
;     set -> 12,x
;       s -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd #0
	std 6,x
	jmp  L3._lstrspn
L2._lstrspn:
	ldd 6,x
	addd #1
	std 6,x
L3._lstrspn:
	ldd 6,x
	addd 10,x
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X0._lstrspn
	coma
X0._lstrspn:
	std 4,x
	cpd #0
	beq  L5._lstrspn
	ldd 12,x
	std 0,x
	ldd 4,x
	std 2,x
	jsr  _strchr
	tsx
	cpd #0
	bne  L2._lstrspn
L5._lstrspn:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrspn:
*@frame _strspn 8 calls _strchr

* strcpy.s: strcpy.c compiled by nobucom.
	sect 0
_strcpy:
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
L2._lstrcpy:
L3._lstrcpy:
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
	bpl X0._lstrcpy
	coma
X0._lstrcpy:
	cpd #0
	bne  L2._lstrcpy
	ldd 10,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrcpy:
*@frame _strcpy 8 calls

* strncpy.s: strncpy.c compiled by nobucom.
	sect 0
_strncpy:
;       d -> 6,x
;       n -> 14,x
;       s -> 12,x
;      to -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 10,x
	std 6,x
	jmp  L5._lstrncpy
L2._lstrncpy:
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
	ldy 4,x
	stab 0,y
L3._lstrncpy:
	ldd 14,x
	subd #1
	std 14,x
L5._lstrncpy:
	ldd 14,x
	cpd #0
	beq  L6._lstrncpy
	ldy 12,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrncpy
	coma
X0._lstrncpy:
	cpd #0
	bne  L2._lstrncpy
L6._lstrncpy:
	jmp  L10._lstrncpy
L7._lstrncpy:
	ldd 6,x
	std 0,x
	addd #1
	std 6,x
	ldab #0
	ldy 0,x
	stab 0,y
L8._lstrncpy:
	ldd 14,x
	subd #1
	std 14,x
L10._lstrncpy:
	ldd 14,x
	cpd #0
	bne  L7._lstrncpy
	ldd 10,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrncpy:
*@frame _strncpy 8 calls

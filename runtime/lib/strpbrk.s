* strpbrk.s: strpbrk.c compiled by nobucom.
	sect 0
_strpbrk:
;     set -> 8,x
;       s -> 6,x
	pshx
	pshx
	tsx
	jmp  L5._lstrpbrk
L2._lstrpbrk:
	ldd 8,x
	std 0,x
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrpbrk
	coma
X0._lstrpbrk:
	std 2,x
	jsr  _strchr
	tsx
	cpd #0
	beq  L6._lstrpbrk
	ldd 6,x
	pulx
	pulx
	rts
L6._lstrpbrk:
L3._lstrpbrk:
	ldd 6,x
	addd #1
	std 6,x
L5._lstrpbrk:
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X1._lstrpbrk
	coma
X1._lstrpbrk:
	cpd #0
	bne  L2._lstrpbrk
	ldd #0
	pulx
	pulx
	rts
L1._lstrpbrk:
*@frame _strpbrk 4 calls _strchr

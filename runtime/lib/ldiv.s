* ldiv.s: ldiv.c compiled by nobucom.
	sect 0
_ldiv:
;  result -> 4,x
;denominator -> 14,x
;numerator -> 12,x
	pshx
	pshx
	pshx
	pshx
	pshx
	tsx
	std 8,x
	ldd 12,x
	std 2,x
	pshb
	psha
	ldd 14,x
	std 0,x
	xgdy
	pula
	pulb
	jsr  __divi
	std 4,x
	ldd 2,x
	ldy 0,x
	jsr  __modi
	std 6,x
	ldd 8,x
	tsy
	pshb
	ldab #4
	aby
	pulb
	xgdx
	ldd #4
	jsr  __asgnblk
	tsx
	pulx
	pulx
	pulx
	pulx
	pulx
	rts
L3._lldiv:
*@frame _ldiv 12 calls __divi __modi __asgnblk

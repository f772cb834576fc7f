* strcspn.s: strcspn.c compiled by nobucom.
	sect 0
_strcspn:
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
	jmp  L3._lstrcspn
L2._lstrcspn:
	ldd 6,x
	addd #1
	std 6,x
L3._lstrcspn:
	ldd 6,x
	addd 10,x
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X0._lstrcspn
	coma
X0._lstrcspn:
	std 4,x
	cpd #0
	beq  L5._lstrcspn
	ldd 12,x
	std 0,x
	ldd 4,x
	std 2,x
	jsr  _strchr
	tsx
	cpd #0
	beq  L2._lstrcspn
L5._lstrcspn:
	ldd 6,x
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrcspn:
*@frame _strcspn 8 calls _strchr

* strtok.s: strtok.c compiled by nobucom.
	sect 0
_strtok:
;   token -> 8,x
;     set -> 14,x
;       s -> 12,x
	pshx
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd 12,x
	cpd #0
	bne  L2._lstrtok
	ldd  _rest._lstrtok
	std 12,x
L2._lstrtok:
	ldd 12,x
	cpd #0
	bne  L4._lstrtok
	ldd #0
	pulx
	pulx
	pulx
	pulx
	pulx
	rts
L4._lstrtok:
	ldd 12,x
	std 0,x
	ldd 14,x
	std 2,x
	jsr  _strspn
	tsx
	addd 12,x
	std 12,x
	ldy 12,x
	ldab 0,y
	clra
	tstb
	bpl X0._lstrtok
	coma
X0._lstrtok:
	cpd #0
	bne  L6._lstrtok
	ldd #0
	std  _rest._lstrtok
	ldd #0
	pulx
	pulx
	pulx
	pulx
	pulx
	rts
L6._lstrtok:
	ldd 12,x
	std 6,x
	std 8,x
	ldd 6,x
	std 0,x
	ldd 14,x
	std 2,x
	jsr  _strcspn
	tsx
	addd 12,x
	std 12,x
	ldy 12,x
	ldab 0,y
	clra
	tstb
	bpl X1._lstrtok
	coma
X1._lstrtok:
	cpd #0
	beq  L8._lstrtok
	ldd 12,x
	std 4,x
	addd #1
	std 12,x
	ldab #0
	ldy 4,x
	stab 0,y
	jmp  L9._lstrtok
L8._lstrtok:
	ldd #0
	std 12,x
L9._lstrtok:
	ldd 12,x
	std  _rest._lstrtok
	ldd 8,x
	pulx
	pulx
	pulx
	pulx
	pulx
	rts
L1._lstrtok:
*@frame _strtok 10 calls _strspn _strcspn
	sect 1
_rest._lstrtok:
	RMB 2
	sect 0

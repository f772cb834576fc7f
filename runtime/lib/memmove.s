* memmove.s: memmove.c compiled by nobucom.
	sect 0
_memmove:
;       s -> 12,x
;       d -> 14,x
;       n -> 22,x
;    from -> 20,x
;      to -> 18,x
	tsx
	xgdx
	subd #16
	xgdx
	txs
	ldd 18,x
	std 14,x
	ldd 20,x
	std 12,x
	ldd 14,x
	std 10,x
	pshb
	psha
	ldd 12,x
	std 8,x
	tsy
	cpd 0,y
	puly
	bhs  L4._lmemmove
	ldd 10,x
	pshb
	psha
	ldd 22,x
	addd 8,x
	tsy
	cpd 0,y
	puly
	bhi  L2._lmemmove
L4._lmemmove:
	jmp  L6._lmemmove
L2._lmemmove:
	ldd 22,x
	std 6,x
	addd 14,x
	std 14,x
	ldd 6,x
	addd 12,x
	std 12,x
	jmp  L9._lmemmove
L5._lmemmove:
	ldd 14,x
	std 6,x
	addd #1
	std 14,x
	ldd 12,x
	std 4,x
	addd #1
	std 12,x
	ldy 4,x
	ldab 0,y
	ldy 6,x
	stab 0,y
L6._lmemmove:
	ldd 22,x
	std 2,x
	subd #1
	std 22,x
	ldd 2,x
	cpd #0
	bne  L5._lmemmove
	jmp  L3._lmemmove
L8._lmemmove:
	ldd 14,x
	addd #-1
	std 4,x
	std 14,x
	ldd 12,x
	addd #-1
	std 2,x
	std 12,x
	ldy 2,x
	ldab 0,y
	ldy 4,x
	stab 0,y
L9._lmemmove:
	ldd 22,x
	std 0,x
	subd #1
	std 22,x
	ldd 0,x
	cpd #0
	bne  L8._lmemmove
L3._lmemmove:
	ldd 18,x
	xgdx
	addd #16
	xgdx
	txs
	rts
L1._lmemmove:
*@frame _memmove 18 calls

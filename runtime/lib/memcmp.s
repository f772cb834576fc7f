* memcmp.s: memcmp.c compiled by nobucom.
	sect 0
_memcmp:
;       q -> 0,x
;       p -> 2,x
;       n -> 10,x
;       b -> 8,x
;       a -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 2,x
	ldd 8,x
	std 0,x
	jmp  L5._lmemcmp
L2._lmemcmp:
	ldy 2,x
	ldab 0,y
	clra
	pshb
	psha
	ldy 0,x
	ldab 0,y
	clra
	tsy
	cpd 0,y
	puly
	beq  L6._lmemcmp
	ldy 2,x
	ldab 0,y
	clra
	pshb
	psha
	ldy 0,x
	ldab 0,y
	clra
	nega
	negb
	sbca #0
	tsy
	addd 0,y
	puly
	pulx
	pulx
	rts
L6._lmemcmp:
L3._lmemcmp:
	ldd 10,x
	subd #1
	std 10,x
	ldd 2,x
	addd #1
	std 2,x
	ldd 0,x
	addd #1
	std 0,x
L5._lmemcmp:
	ldd 10,x
	cpd #0
	bne  L2._lmemcmp
	ldd #0
	pulx
	pulx
	rts
L1._lmemcmp:
*@frame _memcmp 6 calls

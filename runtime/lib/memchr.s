* memchr.s: memchr.c compiled by nobucom.
	sect 0
_memchr:
;  wanted -> 0,x
;       p -> 2,x
;       n -> 10,x
;       c -> 8,x
;   block -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	std 2,x
	ldd 8,x
	stab 0,x
	jmp  L5._lmemchr
L2._lmemchr:
	ldy 2,x
	ldab 0,y
	clra
	pshb
	psha
	ldab 0,x
	clra
	tsy
	cpd 0,y
	puly
	bne  L6._lmemchr
	ldd 2,x
	pulx
	pulx
	rts
L6._lmemchr:
L3._lmemchr:
	ldd 10,x
	subd #1
	std 10,x
	ldd 2,x
	addd #1
	std 2,x
L5._lmemchr:
	ldd 10,x
	cpd #0
	bne  L2._lmemchr
	ldd #0
	pulx
	pulx
	rts
L1._lmemchr:
*@frame _memchr 6 calls

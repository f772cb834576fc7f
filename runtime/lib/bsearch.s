* bsearch.s: bsearch.c compiled by nobucom.
	sect 0
_bsearch:
;   order -> 6,x
;  middle -> 8,x
;     low -> 10,x
; compare -> 22,x
;    size -> 20,x
;       n -> 18,x
;    base -> 16,x
;     key -> 14,x
	tsx
	xgdx
	subd #12
	xgdx
	txs
	ldd 16,x
	std 10,x
	jmp  L5._lbsearch
L4._lbsearch:
	ldd 18,x
	lsrd
	ldy 20,x
	jsr  __mulu
	addd 10,x
	std 8,x
	ldd 14,x
	std 0,x
	ldd 8,x
	std 2,x
	ldy 22,x
	jsr 0,y
	tsx
	std 6,x
	cpd #0
	bne  L7._lbsearch
	ldd 8,x
	xgdx
	addd #12
	xgdx
	txs
	rts
L7._lbsearch:
	ldd 6,x
	cpd #0
	ble  L9._lbsearch
	ldd 20,x
	addd 8,x
	std 10,x
	ldd 18,x
	std 4,x
	pshb
	psha
	ldd 4,x
	lsrd
	addd #1
	nega
	negb
	sbca #0
	tsy
	addd 0,y
	puly
	std 18,x
	jmp  L10._lbsearch
L9._lbsearch:
	ldd 18,x
	lsrd
	std 18,x
L10._lbsearch:
L5._lbsearch:
	ldd 18,x
	cpd #0
	bne  L4._lbsearch
	ldd #0
	xgdx
	addd #12
	xgdx
	txs
	rts
L3._lbsearch:
*@frame _bsearch 14 calls * __mulu

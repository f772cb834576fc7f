*@long 32
	sect 1
*@line 5 long_call_product.c
_g0:
*@line
	FCB 226
*@line 6 long_call_product.c
_g2:
*@line
	FDB 1
*@line 7 long_call_product.c
_g3:
*@line
	FDB 1
*@line 8 long_call_product.c
_g4:
*@line
	FDB 0x0
	FDB 0x3
	sect 0
*@line 10 long_call_product.c
_f5.long:
*@line
;       b -> 6,x
;       a -> 4,x
	pshx
	tsx
	ldd 4,x
	cpd #256
	bne  L3.long
	ldd 8,x
	pshb
	psha
	ldd 6,x
	pshb
	psha
	ldd #-14558
	pshb
	psha
	ldd #452
	pshb
	psha
	jsr  __cmpl
	bne  L3.long
	ldd #1
	bra  L4.long
L3.long:
	ldd #0
L4.long:
	pulx
	rts
L1.long:
*@frame _f5.long 10 calls __cmpl
*@line 12 long_call_product.c
_main:
*@line
;       p -> 14,x
;     l81 -> 16,x
;      ck -> 20,x
	tsx
	xgdx
	subd #24
	xgdx
	txs
	ldd #0
	pshb
	psha
	std 20,x
	pula
	pulb
	std 22,x
	ldd #0
	pshb
	psha
	std 16,x
	pula
	pulb
	std 18,x
	ldd #_g3
	std 14,x
	ldd 18,x
	pshb
	psha
	ldd 16,x
	pshb
	psha
	ldd #-21246
	pshb
	psha
	ldd #-1
	pshb
	psha
	jsr  __cmpl
	bne  L7.long
	ldd #1
	bra  L8.long
L7.long:
	ldd #0
L8.long:
	asra
	rorb
	asra
	rorb
	asra
	rorb
	addd #1
	std  _g2
	ldd  _g4+2
	pshb
	psha
	ldd  _g4
	tsy
	orab 1,y
	oraa 0,y
	std 0,y
	puly
	bne  L12.long
	ldd #1
	std 10,x
	bra  L13.long
L12.long:
	ldd #0
	std 10,x
L13.long:
	ldd 22,x
	pshb
	psha
	ldd 20,x
	pshb
	psha
	ldd 10,x
	pshb
	psha
	lsla
	ldaa #0
	sbca #0
	tab
	pshb
	psha
	jsr  __addl
	pula
	pulb
	std 20,x
	pula
	pulb
	std 22,x
	ldab  _g0
	clra
	tstb
	bpl X0.long
	coma
X0.long:
	std  _g2
	nega
	negb
	sbca #0
	andb #1
	bne  L14.long
L14.long:
L9.long:
	ldd #256
	std 0,x
	ldd #-14558
	pshb
	psha
	ldd #452
	std 2,x
	pula
	pulb
	std 4,x
	jsr  _f5.long
	tsx
	std 6,x
	ldy 14,x
	ldd 0,y
	jsr  __mulu
	ldy 14,x
	std 0,y
	ldd  _g3
	cpd #1
	bne  L20.long
	ldd  _g2
	cpd #-30
	bne  L20.long
	ldd 22,x
	pshb
	psha
	ldd 20,x
	tsy
	orab 1,y
	oraa 0,y
	std 0,y
	puly
	beq  L17.long
L20.long:
	ldd #1
	std 10,x
	bra  L18.long
L17.long:
	ldd #0
	std 10,x
L18.long:
	xgdx
	addd #24
	xgdx
	txs
	rts
L5.long:
*@frame _main 32 calls _f5.long __cmpl __addl __mulu

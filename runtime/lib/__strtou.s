* __strtou.s: __strtou.c compiled by nobucom.
	sect 0
_digit_value._l__strtou:
;       c -> 8,x
	pshx
	pshx
	pshx
	tsx
	ldd 8,x
	std 4,x
	cpd #48
	blt  L4._l__strtou
	ldd 4,x
	cpd #57
	bgt  L4._l__strtou
	ldd 8,x
	subd #48
	pulx
	pulx
	pulx
	rts
L4._l__strtou:
	ldd 8,x
	std 2,x
	cpd #97
	blt  L6._l__strtou
	ldd 2,x
	cpd #122
	bgt  L6._l__strtou
	ldd 8,x
	subd #97
	addd #10
	pulx
	pulx
	pulx
	rts
L6._l__strtou:
	ldd 8,x
	std 0,x
	cpd #65
	blt  L8._l__strtou
	ldd 0,x
	cpd #90
	bgt  L8._l__strtou
	ldd 8,x
	subd #65
	addd #10
	pulx
	pulx
	pulx
	rts
L8._l__strtou:
	ldd #36
	pulx
	pulx
	pulx
	rts
L3._l__strtou:
*@frame _digit_value._l__strtou 6 calls
___strtou:
;       p -> 24,x
;negative -> 26,x
;    over -> 28,x
;     any -> 30,x
;   limit -> 32,x
;       n -> 34,x
;       d -> 36,x
;is_signed -> 46,x
;    base -> 44,x
;     end -> 42,x
;       s -> 40,x
	tsx
	xgdx
	subd #38
	xgdx
	txs
	ldd 40,x
	std 24,x
	ldd #0
	std 34,x
	ldd #0
	std 26,x
	ldd #0
	std 30,x
	ldd #0
	std 28,x
	jmp  L15._l__strtou
L14._l__strtou:
	ldd 24,x
	addd #1
	std 24,x
L15._l__strtou:
	ldy 24,x
	ldab 0,y
	clra
	tstb
	bpl X0._l__strtou
	coma
X0._l__strtou:
	clra
	clra
	std 0,x
	jsr  _isspace
	tsx
	cpd #0
	bne  L14._l__strtou
	ldy 24,x
	ldab 0,y
	clra
	tstb
	bpl X1._l__strtou
	coma
X1._l__strtou:
	std 22,x
	cpd #43
	beq  L19._l__strtou
	ldd 22,x
	cpd #45
	bne  L17._l__strtou
L19._l__strtou:
	ldd 24,x
	std 18,x
	addd #1
	std 24,x
	ldy 18,x
	ldab 0,y
	clra
	tstb
	bpl X2._l__strtou
	coma
X2._l__strtou:
	cpd #45
	bne  L21._l__strtou
	ldd #1
	std 20,x
	jmp  L22._l__strtou
L17._l__strtou:
	ldd 44,x
	std 16,x
	cpd #0
	beq  L25._l__strtou
	ldd 16,x
	cpd #16
	bne  L23._l__strtou
	jmp  L25._l__strtou
L21._l__strtou:
	ldd #0
	std 20,x
L22._l__strtou:
	ldd 20,x
	std 26,x
	jmp  L17._l__strtou
L25._l__strtou:
	ldd 24,x
	std 14,x
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X3._l__strtou
	coma
X3._l__strtou:
	cpd #48
	bne  L23._l__strtou
	ldd 14,x
	addd #1
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X4._l__strtou
	coma
X4._l__strtou:
	std 12,x
	cpd #120
	beq  L26._l__strtou
	ldd 12,x
	cpd #88
	bne  L23._l__strtou
	jmp  L26._l__strtou
L23._l__strtou:
	ldd 44,x
	cpd #0
	bne  L27._l__strtou
	ldy 24,x
	ldab 0,y
	clra
	tstb
	bpl X5._l__strtou
	coma
X5._l__strtou:
	cpd #48
	bne  L30._l__strtou
	ldd #8
	std 10,x
	jmp  L31._l__strtou
L26._l__strtou:
	ldd 24,x
	addd #2
	xgdy
	ldab 0,y
	clra
	tstb
	bpl X6._l__strtou
	coma
X6._l__strtou:
	std 0,x
	jsr  _digit_value._l__strtou
	tsx
	cpd #16
	bge  L23._l__strtou
	ldd 24,x
	addd #2
	std 24,x
	ldd #16
	std 44,x
	jmp  L24._l__strtou
L27._l__strtou:
	jmp  L24._l__strtou
L30._l__strtou:
	ldd #10
	std 10,x
L31._l__strtou:
	ldd 10,x
	std 44,x
	jmp  L27._l__strtou
L24._l__strtou:
	ldd 46,x
	cpd #0
	bne  L34._l__strtou
	ldd #-1
	std 10,x
	jmp  L35._l__strtou
L34._l__strtou:
	ldd 26,x
	cpd #0
	beq  L36._l__strtou
	ldd #-32768
	std 8,x
	jmp  L37._l__strtou
L36._l__strtou:
	ldd #32767
	std 8,x
L37._l__strtou:
	ldd 8,x
	std 10,x
L35._l__strtou:
	ldd 10,x
	std 32,x
	ldd 44,x
	std 6,x
	cpd #2
	blt  L38._l__strtou
	ldd 6,x
	cpd #36
	bgt  L38._l__strtou
	jmp  L43._l__strtou
L38._l__strtou:
	ldd 42,x
	cpd #0
	beq  L46._l__strtou
	ldd 30,x
	cpd #0
	bne X7._l__strtou
	jmp  L49._l__strtou
X7._l__strtou:
	ldd 24,x
	std 4,x
	jmp  L50._l__strtou
L40._l__strtou:
	ldd #1
	std 30,x
	ldd 34,x
	pshb
	psha
	ldd 32,x
	subd 36,x
	ldx 44,x
	idiv
	xgdx
	tsx
	inx
	inx
	tsy
	cpd 0,y
	puly
	bhs  L44._l__strtou
	ldd #1
	std 28,x
	jmp  L45._l__strtou
L44._l__strtou:
	ldd 34,x
	ldy 44,x
	jsr  __mulu
	addd 36,x
	std 34,x
L45._l__strtou:
L41._l__strtou:
	ldd 24,x
	addd #1
	std 24,x
L43._l__strtou:
	ldy 24,x
	ldab 0,y
	clra
	tstb
	bpl X8._l__strtou
	coma
X8._l__strtou:
	std 0,x
	jsr  _digit_value._l__strtou
	tsx
	std 4,x
	std 36,x
	ldd 4,x
	cpd 44,x
	blt  L40._l__strtou
	jmp  L38._l__strtou
L46._l__strtou:
	ldd 28,x
	cpd #0
	beq  L51._l__strtou
	ldd #34
	std  _errno
	ldd 46,x
	cpd #0
	beq  L54._l__strtou
	ldd 26,x
	cpd #0
	beq  L54._l__strtou
	ldd #0
	subd 32,x
	std 2,x
	jmp  L55._l__strtou
L49._l__strtou:
	ldd 40,x
	std 4,x
L50._l__strtou:
	ldd 4,x
	ldy 42,x
	std 0,y
	jmp  L46._l__strtou
L51._l__strtou:
	ldd 26,x
	cpd #0
	beq  L57._l__strtou
	ldd #0
	subd 34,x
	std 2,x
	jmp  L58._l__strtou
L54._l__strtou:
	ldd 32,x
	std 2,x
L55._l__strtou:
	ldd 2,x
	xgdx
	addd #38
	xgdx
	txs
	rts
L57._l__strtou:
	ldd 34,x
	std 2,x
L58._l__strtou:
	ldd 2,x
	xgdx
	addd #38
	xgdx
	txs
	rts
L13._l__strtou:
*@frame ___strtou 40 calls _isspace _digit_value._l__strtou __mulu

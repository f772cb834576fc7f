* qsort.s: qsort.c compiled by nobucom.
	sect 0
_swap._lqsort:
;       t -> 4,x
;    size -> 12,x
;       b -> 10,x
;       a -> 8,x
	pshx
	pshx
	pshx
	tsx
	jmp  L5._lqsort
L4._lqsort:
	ldd 8,x
	std 2,x
	ldy 2,x
	ldab 0,y
	stab 4,x
	ldd 2,x
	addd #1
	std 8,x
	ldy 10,x
	ldab 0,y
	ldy 2,x
	stab 0,y
	ldd 10,x
	std 0,x
	addd #1
	std 10,x
	ldab 4,x
	ldy 0,x
	stab 0,y
L5._lqsort:
	ldd 12,x
	std 2,x
	subd #1
	std 12,x
	ldd 2,x
	cpd #0
	bne  L4._lqsort
	pulx
	pulx
	pulx
	rts
L3._lqsort:
*@frame _swap._lqsort 6 calls
_qsort:
;       b -> 6,x
;       a -> 8,x
;       i -> 10,x
;     gap -> 12,x
;   first -> 14,x
;       j -> 16,x
; compare -> 26,x
;    size -> 24,x
;       n -> 22,x
;    base -> 20,x
	tsx
	xgdx
	subd #18
	xgdx
	txs
	ldd 20,x
	std 14,x
	ldd #1
	std 12,x
	jmp  L12._lqsort
L11._lqsort:
	ldd #3
	ldy 12,x
	jsr  __mulu
	addd #1
	std 12,x
L12._lqsort:
	ldd 12,x
	pshb
	psha
	ldd 22,x
	ldx #3
	idiv
	xgdx
	tsx
	inx
	inx
	tsy
	cpd 0,y
	puly
	bhi  L11._lqsort
	jmp  L17._lqsort
L14._lqsort:
	ldd 12,x
	std 10,x
	jmp  L21._lqsort
L18._lqsort:
	ldd 10,x
	std 16,x
	jmp  L25._lqsort
L22._lqsort:
	ldd 16,x
	subd 12,x
	ldy 24,x
	jsr  __mulu
	addd 14,x
	std 8,x
	ldd 12,x
	ldy 24,x
	jsr  __mulu
	addd 8,x
	std 6,x
	ldd 8,x
	std 0,x
	ldd 6,x
	std 2,x
	ldy 26,x
	jsr 0,y
	tsx
	cpd #0
	bgt  L26._lqsort
	jmp  L24._lqsort
L26._lqsort:
	ldd 8,x
	std 0,x
	ldd 6,x
	std 2,x
	ldd 24,x
	std 4,x
	jsr  _swap._lqsort
	tsx
L23._lqsort:
	ldd 16,x
	subd 12,x
	std 16,x
L25._lqsort:
	ldd 16,x
	cpd 12,x
	bhs  L22._lqsort
L24._lqsort:
L19._lqsort:
	ldd 10,x
	addd #1
	std 10,x
L21._lqsort:
	ldd 10,x
	cpd 22,x
	blo  L18._lqsort
L15._lqsort:
	ldd 12,x
	ldx #3
	idiv
	xgdx
	tsx
	std 12,x
L17._lqsort:
	ldd 12,x
	cpd #0
	bne  L14._lqsort
	xgdx
	addd #18
	xgdx
	txs
	rts
L10._lqsort:
*@frame _qsort 20 calls * _swap._lqsort __mulu

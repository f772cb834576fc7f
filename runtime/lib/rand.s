* rand.s: rand.c compiled by nobucom.
	sect 1
_next_low._lrand:
	FDB 0x1
	sect 0
_step._lrand:
;     p11 -> 6,x
;  middle -> 8,x
;     p10 -> 10,x
;     p01 -> 12,x
;     p00 -> 14,x
;   carry -> 16,x
;      b1 -> 18,x
;      b0 -> 20,x
;      a1 -> 22,x
;      a0 -> 24,x
;    high -> 26,x
;     low -> 28,x
	tsx
	xgdx
	subd #30
	xgdx
	txs
	ldd  _next_low._lrand
	andb #255
	clra
	std 24,x
	ldd  _next_low._lrand
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	std 22,x
	ldd #109
	std 20,x
	ldd #78
	std 18,x
	ldd 24,x
	ldy 20,x
	jsr  __mulu
	std 14,x
	ldd 24,x
	ldy 18,x
	jsr  __mulu
	std 12,x
	ldd 22,x
	ldy 20,x
	jsr  __mulu
	std 10,x
	ldd 22,x
	ldy 18,x
	jsr  __mulu
	std 6,x
	ldd 14,x
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	pshb
	psha
	ldd 12,x
	andb #255
	clra
	tsy
	addd 0,y
	puly
	pshb
	psha
	ldd 10,x
	andb #255
	clra
	tsy
	addd 0,y
	puly
	std 8,x
	ldd 14,x
	andb #255
	clra
	pshb
	psha
	ldd 8,x
	std 2,x
	lsld
	lsld
	lsld
	lsld
	lsld
	lsld
	lsld
	lsld
	tsy
	oraa 0,y
	orab 1,y
	puly
	std 28,x
	ldd 6,x
	pshb
	psha
	ldd 12,x
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	tsy
	addd 0,y
	puly
	pshb
	psha
	ldd 10,x
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	tsy
	addd 0,y
	puly
	pshb
	psha
	ldd 2,x
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	lsrd
	tsy
	addd 0,y
	puly
	std 26,x
	pshb
	psha
	ldd #20077
	ldy  _next_high._lrand
	jsr  __mulu
	pshb
	psha
	ldd #16838
	ldy  _next_low._lrand
	jsr  __mulu
	tsy
	addd 0,y
	puly
	tsy
	addd 0,y
	puly
	std 26,x
	ldd 28,x
	std 0,x
	addd #12345
	cpd 0,x
	bhs  L5._lrand
	ldd #1
	std 4,x
	jmp  L6._lrand
L5._lrand:
	ldd #0
	std 4,x
L6._lrand:
	ldd 4,x
	std 16,x
	ldd 28,x
	addd #12345
	std  _next_low._lrand
	ldd 26,x
	addd 16,x
	std  _next_high._lrand
	xgdx
	addd #30
	xgdx
	txs
	rts
L3._lrand:
*@frame _step._lrand 34 calls __mulu
_rand:
	jsr  _step._lrand
	ldd  _next_high._lrand
	andb #255
	anda #127
	rts
L9._lrand:
*@frame _rand 0 calls _step._lrand
_srand:
;    seed -> 2,x
	tsx
	ldd 2,x
	std  _next_low._lrand
	ldd #0
	std  _next_high._lrand
	rts
L10._lrand:
*@frame _srand 0 calls
	sect 1
_next_high._lrand:
	RMB 2
	sect 0

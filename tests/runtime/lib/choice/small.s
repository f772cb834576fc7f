	sect 0
_main:
;       b -> 8,x
	tsx
	xgdx
	subd #16
	xgdx
	txs
	xgdx
	tsx
	addd #8
	std 0,x
	ldd #L2.small
	std 2,x
	ldd #4
	std 4,x
	jsr  _sprintf
	tsx
	ldd #L3.small
	std 0,x
	xgdx
	tsx
	addd #8
	std 2,x
	ldd #10
	std 4,x
	jsr  _printf
	tsx
	cpd #9
	beq  L5.small
	ldd #1
	std 6,x
	jmp  L6.small
L5.small:
	ldd #0
	std 6,x
L6.small:
	ldd 6,x
	xgdx
	addd #16
	xgdx
	txs
	rts
L1.small:
*@frame _main 16 calls _sprintf _printf
	sect 0
L3.small:
	FCB 37,'s,32,37,48,52,'x,10,0
L2.small:
	FCB 37,45,51,'d,0
*@printf small

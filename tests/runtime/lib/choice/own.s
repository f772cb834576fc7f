	sect 0
_printf:
;  format -> 6,x
	pshx
	pshx
	tsx
	jmp  L3.own
L2.own:
	ldd 6,x
	std 2,x
	addd #1
	std 6,x
	ldy 2,x
	ldab 0,y
	clra
	tstb
	bpl X0.own
	coma
X0.own:
	std 0,x
	jsr  _putchar
	tsx
L3.own:
	ldy 6,x
	ldab 0,y
	clra
	tstb
	bpl X1.own
	coma
X1.own:
	cpd #0
	bne  L2.own
	ldd #0
	pulx
	pulx
	rts
L1.own:
*@frame _printf 4 calls _putchar
_main:
	pshx
	tsx
	ldd #L7.own
	std 0,x
	jsr  _printf
	tsx
	ldd #0
	pulx
	rts
L6.own:
*@frame _main 2 calls _printf
	sect 0
L7.own:
	FCB 'o,'w,'n,10,0
*@printf small

	sect 0
_main:
;  format -> 6,x
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd #L2.variable
	std 6,x
	std 0,x
	ldd #1
	std 2,x
	jsr  _printf
	tsx
	cpd #2
	beq  L4.variable
	ldd #1
	std 4,x
	jmp  L5.variable
L4.variable:
	ldd #0
	std 4,x
L5.variable:
	ldd 4,x
	pulx
	pulx
	pulx
	pulx
	rts
L1.variable:
*@frame _main 8 calls _printf
	sect 0
L2.variable:
	FCB 37,'d,10,0
*@printf full

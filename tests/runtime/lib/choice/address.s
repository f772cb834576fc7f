	sect 1
_print:
	FDB _printf
	sect 0
_main:
	pshx
	pshx
	pshx
	tsx
	ldd #L2.address
	std 0,x
	ldd #1
	std 2,x
	jsr  _printf
	tsx
	cpd #2
	beq  L4.address
	ldd #1
	std 4,x
	jmp  L5.address
L4.address:
	ldd #0
	std 4,x
L5.address:
	ldd 4,x
	pulx
	pulx
	pulx
	rts
L1.address:
*@frame _main 6 calls _printf
	sect 0
L2.address:
	FCB 37,'d,10,0
*@printf full

	sect 0
_main:
	pshx
	pshx
	pshx
	tsx
	jsr  _shout
	tsx
	ldd #L2.with
	std 0,x
	ldd #1
	std 2,x
	jsr  _printf
	tsx
	cpd #2
	beq  L4.with
	ldd #1
	std 4,x
	jmp  L5.with
L4.with:
	ldd #0
	std 4,x
L5.with:
	ldd 4,x
	pulx
	pulx
	pulx
	rts
L1.with:
*@frame _main 6 calls _shout _printf
	sect 0
L2.with:
	FCB 37,'d,10,0
*@printf small

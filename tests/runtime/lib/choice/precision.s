	sect 0
_main:
	pshx
	pshx
	pshx
	tsx
	ldd #L2.precisio
	std 0,x
	ldd #L3.precisio
	std 2,x
	jsr  _printf
	tsx
	cpd #3
	beq  L5.precisio
	ldd #1
	std 4,x
	jmp  L6.precisio
L5.precisio:
	ldd #0
	std 4,x
L6.precisio:
	ldd 4,x
	pulx
	pulx
	pulx
	rts
L1.precisio:
*@frame _main 6 calls _printf
	sect 0
L3.precisio:
	FCB 'a,'b,'c,0
L2.precisio:
	FCB 37,46,50,'s,10,0
*@printf full

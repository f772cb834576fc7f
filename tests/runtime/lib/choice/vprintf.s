	sect 0
_say.vprintf:
;       n -> 4,x
;      ap -> 6,x
;  format -> 10,x
	pshx
	pshx
	pshx
	pshx
	tsx
	xgdx
	tsx
	addd #12
	std 6,x
	ldd 10,x
	std 0,x
	ldd 6,x
	std 2,x
	jsr  _vprintf
	tsx
	std 4,x
	pulx
	pulx
	pulx
	pulx
	rts
L1.vprintf:
*@frame _say.vprintf 8 calls _vprintf
_main:
	pshx
	pshx
	pshx
	pshx
	pshx
	tsx
	ldd #L4.vprintf
	std 0,x
	ldd #L5.vprintf
	std 2,x
	jsr  _say.vprintf
	tsx
	std 6,x
	ldd #L6.vprintf
	std 0,x
	ldd #7
	std 2,x
	jsr  _printf
	tsx
	std 4,x
	ldd 6,x
	addd 4,x
	cpd #4
	beq  L8.vprintf
	ldd #1
	std 8,x
	jmp  L9.vprintf
L8.vprintf:
	ldd #0
	std 8,x
L9.vprintf:
	ldd 8,x
	pulx
	pulx
	pulx
	pulx
	pulx
	rts
L3.vprintf:
*@frame _main 10 calls _say.vprintf _printf
	sect 0
L6.vprintf:
	FCB 37,'d,10,0
L5.vprintf:
	FCB 'v,0
L4.vprintf:
	FCB 37,'s,10,0
*@printf small

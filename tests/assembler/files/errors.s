start	nop
	bra far
	zmb 200
far	ldaa start
	fcb 300
ahead	equ last
	ldaa 5,q
	fdb 1/0
last	nop

start	nop
	bra far
	zmb 200
far	ldaa missing
	fcb 300
start	nop
	ldaa 5,q
	fdb 1/0

	nop
	frob 1
	sect 3
	fcc /open

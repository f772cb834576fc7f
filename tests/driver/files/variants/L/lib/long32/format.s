* long32/format.s
___format	ldd	#3
	rts

* long32/float/format.s
___format	ldd	#4
	rts

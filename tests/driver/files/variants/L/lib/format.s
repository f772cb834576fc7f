* format.s
___format	ldd	#1
	rts

* float/format.s
___format	ldd	#2
	rts

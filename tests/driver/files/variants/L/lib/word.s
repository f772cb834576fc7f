* word.s
_word	ldd	#16
	rts

* long32/word.s
_word	ldd	#32
	rts

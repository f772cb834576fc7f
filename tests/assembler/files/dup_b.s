* Another unit defines the same routine further down.
	sect	0
_main	jsr	_helper
	jsr	_h
	bra	_main
_helper	ldaa	#2
	rts

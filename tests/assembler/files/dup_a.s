* One unit: a routine, and a call of one that nothing defines.
	sect	0
_helper	ldaa	#1
	jsr	_h
	rts

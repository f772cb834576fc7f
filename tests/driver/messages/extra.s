* Hand-written: a name defined twice and one defined nowhere.
_h	rts
_twin	fcb	1
_twin	fcb	2
	ldx	#_nowhere

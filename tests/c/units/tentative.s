	sect 0
_use:
	jsr  _f.tentativ
	rts
L1.tentativ:
	sect 1
_later:
	FDB 3
	sect 1
_x:
	RMB 2
